<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>Content</name>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Número de teléfono</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>Correo electrónico</translation>
    </message>
    <message>
        <source>Contact information</source>
        <translation>Datos de contacto</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Geo location</source>
        <translation>Ubicación geográfica</translation>
    </message>
    <message>
        <source>Wifi network</source>
        <translation>Red wifi</translation>
    </message>
    <message>
        <source>Calendar event</source>
        <translation>Evento de calendario</translation>
    </message>
    <message>
        <source>SEPA payment</source>
        <translation>Transferencia SEPA</translation>
    </message>
    <message>
        <source>a number from -90 to 90</source>
        <translation>un número de -90 a 90</translation>
    </message>
    <message>
        <source>a number from -180 to 180</source>
        <translation>un número de -180 a 180</translation>
    </message>
    <message>
        <source>no line breaks or control characters</source>
        <translation>sin saltos de línea ni caracteres de control</translation>
    </message>
    <message>
        <source>required</source>
        <translation>obligatorio</translation>
    </message>
    <message>
        <source>at most 70 characters</source>
        <translation>70 caracteres como máximo</translation>
    </message>
    <message>
        <source>not a valid IBAN</source>
        <translation>IBAN no válido</translation>
    </message>
    <message>
        <source>8 or 11 letters and digits</source>
        <translation>8 u 11 letras y dígitos</translation>
    </message>
    <message>
        <source>from 0.01 to 999999999.99 with at most two decimals</source>
        <translation>de 0,01 a 999999999,99 con dos decimales como máximo</translation>
    </message>
    <message>
        <source>four letters</source>
        <translation>cuatro letras</translation>
    </message>
    <message>
        <source>a reference or a remittance text, not both</source>
        <translation>una referencia o un concepto, no ambos</translation>
    </message>
    <message>
        <source>an RF creditor reference with valid check digits</source>
        <translation>una referencia de acreedor RF con dígitos de control válidos</translation>
    </message>
    <message>
        <source>at most 140 characters</source>
        <translation>140 caracteres como máximo</translation>
    </message>
    <message>
        <source>too long: the payment may take at most 331 bytes</source>
        <translation>demasiado largo: la transferencia admite 331 bytes como máximo</translation>
    </message>
    <message>
        <source>a date 2026-12-24 or a time 2026-12-24T18:00[:00][Z]</source>
        <translation>una fecha 2026-12-24 o una hora 2026-12-24T18:00[:00][Z]</translation>
    </message>
    <message>
        <source>of the same form as the start (a date, a local time or a UTC time)</source>
        <translation>de la misma forma que el inicio (una fecha, una hora local o una hora UTC)</translation>
    </message>
    <message>
        <source>not before the start</source>
        <translation>no antes del inicio</translation>
    </message>
    <message>
        <source>digits, with blanks, ( ) - and a leading + allowed</source>
        <translation>dígitos; se admiten espacios, ( ) - y un + inicial</translation>
    </message>
    <message>
        <source>an address such as name@example.org</source>
        <translation>una dirección como nombre@example.org</translation>
    </message>
    <message>
        <source>a number of metres</source>
        <translation>un número de metros</translation>
    </message>
</context>
<context>
    <name>ImageOutput</name>
    <message>
        <source>There is no picture to print</source>
        <translation>No hay ninguna imagen para imprimir</translation>
    </message>
    <message>
        <source>Cannot make the PDF document for &quot;%1&quot;</source>
        <translation>No se puede crear el documento PDF para «%1»</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>No se puede escribir «%1»: %2</translation>
    </message>
    <message>
        <source>No printer is installed</source>
        <translation>No hay ninguna impresora instalada</translation>
    </message>
    <message>
        <source>Cannot start printing on &quot;%1&quot;</source>
        <translation>No se puede empezar a imprimir en «%1»</translation>
    </message>
    <message>
        <source>Printing on &quot;%1&quot; failed</source>
        <translation>La impresión en «%1» ha fallado</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>The settings file &quot;%1&quot; is not a regular file. It was not read and is left as it is.</source>
        <translation>El archivo de configuración «%1» no es un archivo normal. No se ha leído y se deja como está.</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is larger than %2 MiB. It was not read and is left as it is.</source>
        <translation>El archivo de configuración «%1» ocupa más de %2 MiB. No se ha leído y se deja como está.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>No se puede escribir «%1»: %2</translation>
    </message>
</context>
<context>
    <name>PictureDrag</name>
    <message>
        <source>There is no picture to drag</source>
        <translation>No hay ninguna imagen que arrastrar</translation>
    </message>
    <message>
        <source>Cannot make the PNG picture: %1</source>
        <translation>No se puede crear la imagen PNG: %1</translation>
    </message>
    <message>
        <source>Cannot make the folder &quot;%1&quot;</source>
        <translation>No se puede crear la carpeta «%1»</translation>
    </message>
    <message>
        <source>Cannot make a folder in &quot;%1&quot;: %2</source>
        <translation>No se puede crear una carpeta en «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>No se puede escribir «%1»: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>the file is larger than %1 MB</source>
        <translation>el archivo ocupa más de %1 MB</translation>
    </message>
    <message>
        <source>the picture is empty</source>
        <translation>la imagen está vacía</translation>
    </message>
    <message>
        <source>the picture has %1 megapixels, more than the %2 that are read</source>
        <translation>la imagen tiene %1 megapíxeles, más de los %2 que se leen</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Obligatorio</translation>
    </message>
</context>
<context>
    <name>ScanCheck</name>
    <message>
        <source>%1 reads: %2</source>
        <translation>%1 lee: %2</translation>
    </message>
    <message>
        <source>Does not scan</source>
        <translation>No se puede leer</translation>
    </message>
    <message>
        <source>Scans</source>
        <translation>Se puede leer</translation>
    </message>
    <message>
        <source>%1: finds no readable symbol in the picture</source>
        <translation>%1: no encuentra ningún código legible en la imagen</translation>
    </message>
    <message>
        <source>%1: reads exactly the text of the symbol</source>
        <translation>%1: lee exactamente el texto del código</translation>
    </message>
    <message>
        <source>%1: reads “%2”, not the text of the symbol</source>
        <translation>%1: lee «%2», no el texto del código</translation>
    </message>
    <message>
        <source>modules of %1 px: choose Zoom %2 or more</source>
        <translation>módulos de %1 px: elija un zoom de %2 o más</translation>
    </message>
    <message>
        <source>light modules on dark: swap the colours</source>
        <translation>módulos claros sobre fondo oscuro: intercambie los colores</translation>
    </message>
    <message>
        <source>contrast %1 : 1: darker foreground</source>
        <translation>contraste %1 : 1: primer plano más oscuro</translation>
    </message>
    <message>
        <source>contrast %1 : 1: lighter background</source>
        <translation>contraste %1 : 1: fondo más claro</translation>
    </message>
    <message>
        <source>Low contrast (%1 : 1)</source>
        <translation>Contraste bajo (%1 : 1)</translation>
    </message>
    <message>
        <source>The modules and the background differ too little in brightness (%1 : 1, less than 3 : 1); cameras in poor light or print may not tell them apart.</source>
        <translation>Los módulos y el fondo se diferencian demasiado poco en luminosidad (%1 : 1, menos de 3 : 1); con poca luz o en papel, las cámaras podrían no distinguirlos.</translation>
    </message>
    <message>
        <source>Light modules on dark: many phone cameras cannot read this</source>
        <translation>Módulos claros sobre fondo oscuro: muchas cámaras de móvil no pueden leerlo</translation>
    </message>
    <message>
        <source>The modules are lighter than the background. Many readers look only for dark modules on a light background.</source>
        <translation>Los módulos son más claros que el fondo. Muchos lectores solo buscan módulos oscuros sobre fondo claro.</translation>
    </message>
    <message>
        <source>%1.%2</source>
        <translation>%1,%2</translation>
    </message>
</context>
<context>
    <name>TColorBox</name>
    <message>
        <source>Black</source>
        <translation>Negro</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Granate</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Verde</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliva</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Azul marino</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Púrpura</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Verde azulado</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Plata</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rojo</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Lima</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Amarillo</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Azul</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fucsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cian</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanco</translation>
    </message>
    <message>
        <source>Money Green</source>
        <translation>Verde billete</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Azul cielo</translation>
    </message>
    <message>
        <source>Cream</source>
        <translation>Crema</translation>
    </message>
    <message>
        <source>Medium Gray</source>
        <translation>Gris medio</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Personalizado…</translation>
    </message>
</context>
<context>
    <name>TDialogs</name>
    <message>
        <source>Module size</source>
        <translation>Tamaño de módulo</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Resolución</translation>
    </message>
    <message>
        <source>&amp;Print size:</source>
        <translation>&amp;Tamaño de impresión:</translation>
    </message>
    <message>
        <source>Text Font</source>
        <translation>Fuente del texto</translation>
    </message>
    <message>
        <source>Color :</source>
        <translation>Color:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>TQRDialog</name>
    <message>
        <source>digits</source>
        <translation>dígitos</translation>
    </message>
    <message>
        <source>characters</source>
        <translation>caracteres</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>bytes</translation>
    </message>
    <message>
        <source>Too long: %1 %2; at most %3 fit at level %4</source>
        <translation>Demasiado largo: %1 %2; caben %3 como máximo en el nivel %4</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>Mapas de bits (*.bmp)</translation>
    </message>
    <message>
        <source>GIF Image (*.gif)</source>
        <translation>Imagen GIF (*.gif)</translation>
    </message>
    <message>
        <source>PNG Image (*.png)</source>
        <translation>Imagen PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG Drawing (*.svg)</source>
        <translation>Dibujo SVG (*.svg)</translation>
    </message>
    <message>
        <source>PDF Document (*.pdf)</source>
        <translation>Documento PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Encapsulated PostScript (*.eps)</source>
        <translation>PostScript encapsulado (*.eps)</translation>
    </message>
    <message>
        <source>The readers are checking the picture.</source>
        <translation>Los lectores están comprobando la imagen.</translation>
    </message>
    <message>
        <source> Image Size, pix: %1 x %2</source>
        <translation> Tamaño de imagen, px: %1 × %2</translation>
    </message>
    <message>
        <source>No picture: %1</source>
        <translation>Sin imagen: %1</translation>
    </message>
    <message>
        <source>Actual Version: -</source>
        <translation>Versión actual: -</translation>
    </message>
    <message>
        <source>Check the field: %1</source>
        <translation>Revise el campo: %1</translation>
    </message>
    <message>
        <source>Check the fields: %1</source>
        <translation>Revise los campos: %1</translation>
    </message>
    <message>
        <source>Text Length: %1</source>
        <translation>Longitud del texto: %1</translation>
    </message>
    <message>
        <source>Actual Version: %1</source>
        <translation>Versión actual: %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Minimal Version (at most %1 for this kind)</source>
        <translation>Versión mínima (como máximo %1 para este tipo)</translation>
    </message>
    <message>
        <source>Fixed for this kind of contents</source>
        <translation>Fijo para este tipo de contenido</translation>
    </message>
    <message>
        <source>Saved with its background: BMP files have no transparency</source>
        <translation>Guardado con su fondo: los archivos BMP no admiten transparencia</translation>
    </message>
    <message>
        <source>Nothing was saved: %1 does not end in the extension of a format this program writes.
Writable formats: %2.</source>
        <translation>No se ha guardado nada: %1 no termina en la extensión de un formato que este programa escriba.
Formatos posibles: %2.</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Versión: %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Acerca de</translation>
    </message>
    <message>
        <source>The web browser could not be started for %1.</source>
        <translation>No se ha podido abrir el navegador web para %1.</translation>
    </message>
    <message>
        <source>Ovistrel - Karnwell Software</source>
        <translation>Ovistrel - Karnwell Software</translation>
    </message>
    <message>
        <source>Save the picture as a PNG, GIF or BMP file</source>
        <translation>Guardar la imagen como archivo PNG, GIF o BMP</translation>
    </message>
    <message>
        <source>Copy the picture to the clipboard</source>
        <translation>Copiar la imagen al portapapeles</translation>
    </message>
    <message>
        <source>Print the picture at its screen size</source>
        <translation>Imprimir la imagen a su tamaño en pantalla</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Ajustar</translation>
    </message>
    <message>
        <source>Show the picture as large as the area allows; saving, copying and printing keep its real size</source>
        <translation>Mostrar la imagen tan grande como permita el área; al guardar, copiar e imprimir conserva su tamaño real</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editar</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>Tell readers that accented and non-Latin letters are UTF-8, so that every reader shows them alike</source>
        <translation>Indicar a los lectores que las letras acentuadas y no latinas están en UTF-8, para que todos las muestren igual</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>&amp;Fit Picture to Area</source>
        <translation>&amp;Ajustar la imagen al área</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;yuda</translation>
    </message>
    <message>
        <source>Minimal Ve&amp;rsion :</source>
        <translation>Ver&amp;sión mínima:</translation>
    </message>
    <message>
        <source>L - 7%</source>
        <translation>L - 7 %</translation>
    </message>
    <message>
        <source>M - 15%</source>
        <translation>M - 15 %</translation>
    </message>
    <message>
        <source>Q - 25%</source>
        <translation>Q - 25 %</translation>
    </message>
    <message>
        <source>H - 30%</source>
        <translation>H - 30 %</translation>
    </message>
    <message>
        <source>Monochrome</source>
        <translation>Blanco y negro</translation>
    </message>
    <message>
        <source>Fore&amp;ground :</source>
        <translation>&amp;Primer plano:</translation>
    </message>
    <message>
        <source>&amp;Background :</source>
        <translation>&amp;Fondo:</translation>
    </message>
    <message>
        <source>Up Text</source>
        <translation>Texto arriba</translation>
    </message>
    <message>
        <source>Down Text</source>
        <translation>Texto abajo</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Me&amp;ssage :</source>
        <translation>&amp;Mensaje:</translation>
    </message>
    <message>
        <source>* Email &amp;address :</source>
        <translation>* Correo electrónico (&amp;X):</translation>
    </message>
    <message>
        <source>* &amp;Name :</source>
        <translation>* Nom&amp;bre:</translation>
    </message>
    <message>
        <source>Phone n&amp;umber :</source>
        <translation>Teléfono (&amp;J):</translation>
    </message>
    <message>
        <source>&amp;Website :</source>
        <translation>Sitio &amp;web:</translation>
    </message>
    <message>
        <source>&amp;Memo :</source>
        <translation>Comentario (&amp;G):</translation>
    </message>
    <message>
        <source>MECARD</source>
        <translation>MECARD</translation>
    </message>
    <message>
        <source>vCard 3.0</source>
        <translation>vCard 3.0</translation>
    </message>
    <message>
        <source>MECARD is short; vCard 3.0 is read by more phones</source>
        <translation>MECARD es corto; vCard 3.0 lo leen más teléfonos</translation>
    </message>
    <message>
        <source>Car&amp;d format :</source>
        <translation>Formato de tarjeta (&amp;H):</translation>
    </message>
    <message>
        <source>* &amp;URL :</source>
        <translation>* URL (&amp;X):</translation>
    </message>
    <message>
        <source>As Is</source>
        <translation>Tal cual</translation>
    </message>
    <message>
        <source>NTT DoCoMo: HTTP</source>
        <translation>NTT DoCoMo: HTTP</translation>
    </message>
    <message>
        <source>NTT DoCoMo: HTTPS</source>
        <translation>NTT DoCoMo: HTTPS</translation>
    </message>
    <message>
        <source>* L&amp;atitude :</source>
        <translation>* Latitud (&amp;X):</translation>
    </message>
    <message>
        <source>* Lo&amp;ngitude :</source>
        <translation>* Lon&amp;gitud:</translation>
    </message>
    <message>
        <source>* &amp;SSID :</source>
        <translation>* SSID (&amp;X):</translation>
    </message>
    <message>
        <source>WEP</source>
        <translation>WEP</translation>
    </message>
    <message>
        <source>WPA</source>
        <translation>WPA</translation>
    </message>
    <message>
        <source>No encryption</source>
        <translation>Sin cifrado</translation>
    </message>
    <message>
        <source>WPA3</source>
        <translation>WPA3</translation>
    </message>
    <message>
        <source>E&amp;nd :</source>
        <translation>Fin (&amp;X):</translation>
    </message>
    <message>
        <source>The event has an end</source>
        <translation>El evento tiene un final</translation>
    </message>
    <message>
        <source>&amp;Description :</source>
        <translation>Descripción (&amp;B):</translation>
    </message>
    <message>
        <source>* Beneficiar&amp;y :</source>
        <translation>* Beneficiario (&amp;K):</translation>
    </message>
    <message>
        <source>Re&amp;mittance :</source>
        <translation>Concepto (&amp;X):</translation>
    </message>
    <message>
        <source>I&amp;nformation :</source>
        <translation>Información (&amp;J):</translation>
    </message>
    <message>
        <source>Shown to the payer, not sent with the payment</source>
        <translation>Se muestra al pagador, no se envía con el pago</translation>
    </message>
    <message>
        <source>Creditor reference</source>
        <translation>Referencia del acreedor</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texto</translation>
    </message>
    <message>
        <source>Payment codes always use error correction level M.</source>
        <translation>Los códigos de pago usan siempre el nivel de corrección de errores M.</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.gif *.bmp)</source>
        <translation>Imágenes (*.png *.jpg *.jpeg *.gif *.bmp)</translation>
    </message>
    <message>
        <source>Read the QR Code in a picture file into the form</source>
        <translation>Leer en el formulario el código QR de un archivo de imagen</translation>
    </message>
    <message>
        <source>Read the QR Code in the picture on the clipboard into the form</source>
        <translation>Leer en el formulario el código QR de la imagen del portapapeles</translation>
    </message>
    <message>
        <source>Give the form back as it was before the last picture was loaded</source>
        <translation>Devolver el formulario a como estaba antes de cargar la última imagen</translation>
    </message>
    <message>
        <source>Put the whole text of the last code read on the Text page</source>
        <translation>Poner todo el texto del último código leído en la página «Texto»</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>Abrir imagen</translation>
    </message>
    <message>
        <source>the pasted picture</source>
        <translation>la imagen pegada</translation>
    </message>
    <message>
        <source>The clipboard holds no picture</source>
        <translation>El portapapeles no contiene ninguna imagen</translation>
    </message>
    <message>
        <source>the dropped picture</source>
        <translation>la imagen soltada</translation>
    </message>
    <message>
        <source>No QR Code found in %1</source>
        <translation>No se ha encontrado ningún código QR en %1</translation>
    </message>
    <message>
        <source>a %1 code, loaded as text</source>
        <translation>un código de tipo %1, cargado como texto</translation>
    </message>
    <message>
        <source>Loaded %1 from %2: level %3, version %4</source>
        <translation>%1 cargado desde %2: nivel %3, versión %4</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>desconocida</translation>
    </message>
    <message>
        <source>%1 codes in the picture, the largest loaded</source>
        <translation>%1 códigos en la imagen, se ha cargado el mayor</translation>
    </message>
    <message>
        <source>not loaded: %1 (Edit &gt; Load as Text keeps all)</source>
        <translation>no cargado: %1 (Editar &gt; Cargar como texto lo conserva todo)</translation>
    </message>
    <message>
        <source>cut to fit: %1</source>
        <translation>recortado: %1</translation>
    </message>
    <message>
        <source>the vCard form (written as MECARD)</source>
        <translation>la forma vCard (escrita como MECARD)</translation>
    </message>
    <message>
        <source>the URL standard</source>
        <translation>el estándar de la URL</translation>
    </message>
    <message>
        <source>the network type</source>
        <translation>el tipo de red</translation>
    </message>
    <message>
        <source>the hidden network</source>
        <translation>la red oculta</translation>
    </message>
    <message>
        <source>The form is back as it was before the load</source>
        <translation>El formulario ha vuelto a como estaba antes de la carga</translation>
    </message>
    <message>
        <source>Loaded the whole text on the Text page</source>
        <translation>Se ha cargado todo el texto en la página «Texto»</translation>
    </message>
    <message>
        <source>Styles need zoom %1 or more; the picture is drawn square.</source>
        <translation>Los estilos requieren un zoom de %1 o más; la imagen se dibuja cuadrada.</translation>
    </message>
    <message>
        <source>Module shape (&amp;Q) :</source>
        <translation>Forma de los mód&amp;ulos:</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Cuadrado</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>Redondeado</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Puntos</translation>
    </message>
    <message>
        <source>the exact start %1</source>
        <translation>el inicio exacto %1</translation>
    </message>
    <message>
        <source>the exact end %1</source>
        <translation>el final exacto %1</translation>
    </message>
    <message>
        <source>Empty: there is nothing to encode yet.</source>
        <translation>Vacío: todavía no hay nada que codificar.</translation>
    </message>
    <message>
        <source>Contents: %1</source>
        <translation>Contenido: %1</translation>
    </message>
    <message>
        <source>Out of date: the picture does not show these contents.</source>
        <translation>Desactualizado: la imagen no muestra este contenido.</translation>
    </message>
    <message>
        <source>Choose a Logo</source>
        <translation>Elegir un logo</translation>
    </message>
    <message>
        <source>No logo</source>
        <translation>Sin logo</translation>
    </message>
    <message>
        <source>&amp;Save Image to File</source>
        <translation>&amp;Guardar imagen en archivo</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Guardar…</translation>
    </message>
    <message>
        <source>&amp;Copy to Clipboard</source>
        <translation>&amp;Copiar al portapapeles</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>&amp;Print Image</source>
        <translation>&amp;Imprimir imagen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>&amp;Declare UTF-8 (ECI)</source>
        <translation>&amp;Declarar UTF-8 (ECI)</translation>
    </message>
    <message>
        <source>Karnwell &amp;Homepage</source>
        <translation>Página &amp;web de Karnwell</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>&amp;Acerca de…</translation>
    </message>
    <message>
        <source>More tools</source>
        <translation>Más herramientas</translation>
    </message>
    <message>
        <source>QR Code</source>
        <translation>Código QR</translation>
    </message>
    <message>
        <source>Error Correction &amp;Level</source>
        <translation>N&amp;ivel de corrección de errores</translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation>&amp;Color</translation>
    </message>
    <message>
        <source>Foreground colour</source>
        <translation>Color de primer plano</translation>
    </message>
    <message>
        <source>Background colour</source>
        <translation>Color de fondo</translation>
    </message>
    <message>
        <source>Transparent background</source>
        <translation>Fondo transparente</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>Finder eyes (&amp;J) :</source>
        <translation>Marcas de es&amp;quina:</translation>
    </message>
    <message>
        <source>Logo (&amp;K)</source>
        <translation>&amp;Logo</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Elegir…</translation>
    </message>
    <message>
        <source>Choose logo picture</source>
        <translation>Elegir la imagen del logo</translation>
    </message>
    <message>
        <source>A PNG, JPEG, GIF, BMP or SVG picture for the middle of the symbol</source>
        <translation>Una imagen PNG, JPEG, GIF, BMP o SVG para el centro del código</translation>
    </message>
    <message>
        <source>Size :</source>
        <translation>Tamaño:</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>The logo&apos;s side as a share of the symbol&apos;s</source>
        <translation>Lado del logo como proporción del lado del código</translation>
    </message>
    <message>
        <source>Logo size</source>
        <translation>Tamaño del logo</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Quitar</translation>
    </message>
    <message>
        <source>Remove logo</source>
        <translation>Quitar el logo</translation>
    </message>
    <message>
        <source>Ca&amp;ption :</source>
        <translation>&amp;Rótulo:</translation>
    </message>
    <message>
        <source>Caption position</source>
        <translation>Posición del rótulo</translation>
    </message>
    <message>
        <source>Caption text</source>
        <translation>Texto del rótulo</translation>
    </message>
    <message>
        <source>Text Al&amp;ignment</source>
        <translation>Alineación del &amp;texto</translation>
    </message>
    <message>
        <source>Te&amp;xt Font</source>
        <translation>Fuente &amp;del texto</translation>
    </message>
    <message>
        <source>Con&amp;tents :</source>
        <translation>Co&amp;ntenido:</translation>
    </message>
    <message>
        <source>* Phone &amp;number :</source>
        <translation>* Número de teléfono (&amp;X):</translation>
    </message>
    <message>
        <source>Em&amp;ail :</source>
        <translation>Correo (&amp;X):</translation>
    </message>
    <message>
        <source>Compan&amp;y :</source>
        <translation>E&amp;mpresa:</translation>
    </message>
    <message>
        <source>&amp;Street address :</source>
        <translation>Dirección (&amp;K):</translation>
    </message>
    <message>
        <source>&amp;www.</source>
        <translation>&amp;www.</translation>
    </message>
    <message>
        <source>.co&amp;m</source>
        <translation>.co&amp;m</translation>
    </message>
    <message>
        <source>Insert www.</source>
        <translation>Insertar www.</translation>
    </message>
    <message>
        <source>Append .com</source>
        <translation>Añadir .com</translation>
    </message>
    <message>
        <source>&amp;Standard</source>
        <translation>Estándar (&amp;J)</translation>
    </message>
    <message>
        <source>Altit&amp;ude :</source>
        <translation>Altitud (&amp;J):</translation>
    </message>
    <message>
        <source>Pass&amp;word :</source>
        <translation>Contraseña (&amp;K):</translation>
    </message>
    <message>
        <source>&amp;Network Type :</source>
        <translation>Tipo de red (&amp;J):</translation>
    </message>
    <message>
        <source>Hi&amp;dden network</source>
        <translation>Red oculta (&amp;W)</translation>
    </message>
    <message>
        <source>The network does not broadcast its name</source>
        <translation>La red no difunde su nombre</translation>
    </message>
    <message>
        <source>* Su&amp;mmary :</source>
        <translation>* Asunto (&amp;K):</translation>
    </message>
    <message>
        <source>* &amp;Start :</source>
        <translation>* Inicio (&amp;J):</translation>
    </message>
    <message>
        <source>All da&amp;y</source>
        <translation>Todo el día (&amp;W)</translation>
    </message>
    <message>
        <source>Has an end</source>
        <translation>Tiene final</translation>
    </message>
    <message>
        <source>Loc&amp;ation :</source>
        <translation>Lu&amp;gar:</translation>
    </message>
    <message>
        <source>* IB&amp;AN :</source>
        <translation>* I&amp;BAN:</translation>
    </message>
    <message>
        <source>Bank co&amp;de (BIC) :</source>
        <translation>Códi&amp;go bancario (BIC):</translation>
    </message>
    <message>
        <source>Amo&amp;unt (EUR) :</source>
        <translation>I&amp;mporte (EUR):</translation>
    </message>
    <message>
        <source>Purpo&amp;se code :</source>
        <translation>Código de propósito (&amp;W):</translation>
    </message>
    <message>
        <source>Remittance kind</source>
        <translation>Tipo de concepto</translation>
    </message>
    <message>
        <source>Creditor reference or text</source>
        <translation>Referencia del acreedor o texto</translation>
    </message>
    <message>
        <source>The logo is left out: %1 The setting is kept.</source>
        <translation>Se omite el logo: %1 El ajuste se conserva.</translation>
    </message>
    <message>
        <source>The logo file %1 is missing; the symbol is drawn without it. The setting is kept.</source>
        <translation>Falta el archivo de logo %1; el código se dibuja sin él. El ajuste se conserva.</translation>
    </message>
    <message>
        <source>&amp;Open Picture...</source>
        <translation>&amp;Abrir imagen…</translation>
    </message>
    <message>
        <source>&amp;Paste Picture</source>
        <translation>&amp;Pegar imagen</translation>
    </message>
    <message>
        <source>&amp;Undo Load</source>
        <translation>&amp;Deshacer la carga</translation>
    </message>
    <message>
        <source>Load as &amp;Text</source>
        <translation>Cargar como &amp;texto</translation>
    </message>
</context>
</TS>
