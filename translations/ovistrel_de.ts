<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>Content</name>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Telefonnummer</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Contact information</source>
        <translation>Kontaktdaten</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Geo location</source>
        <translation>Geoposition</translation>
    </message>
    <message>
        <source>Wifi network</source>
        <translation>WLAN-Netz</translation>
    </message>
    <message>
        <source>Calendar event</source>
        <translation>Kalendertermin</translation>
    </message>
    <message>
        <source>SEPA payment</source>
        <translation>SEPA-Überweisung</translation>
    </message>
    <message>
        <source>a number from -90 to 90</source>
        <translation>eine Zahl von -90 bis 90</translation>
    </message>
    <message>
        <source>a number from -180 to 180</source>
        <translation>eine Zahl von -180 bis 180</translation>
    </message>
    <message>
        <source>no line breaks or control characters</source>
        <translation>keine Zeilenumbrüche oder Steuerzeichen</translation>
    </message>
    <message>
        <source>required</source>
        <translation>Pflichtfeld</translation>
    </message>
    <message>
        <source>at most 70 characters</source>
        <translation>höchstens 70 Zeichen</translation>
    </message>
    <message>
        <source>not a valid IBAN</source>
        <translation>keine gültige IBAN</translation>
    </message>
    <message>
        <source>8 or 11 letters and digits</source>
        <translation>8 oder 11 Buchstaben und Ziffern</translation>
    </message>
    <message>
        <source>from 0.01 to 999999999.99 with at most two decimals</source>
        <translation>von 0,01 bis 999999999,99 mit höchstens zwei Nachkommastellen</translation>
    </message>
    <message>
        <source>four letters</source>
        <translation>vier Buchstaben</translation>
    </message>
    <message>
        <source>a reference or a remittance text, not both</source>
        <translation>eine Referenz oder ein Verwendungszweck, nicht beides</translation>
    </message>
    <message>
        <source>an RF creditor reference with valid check digits</source>
        <translation>eine RF-Gläubigerreferenz mit gültigen Prüfziffern</translation>
    </message>
    <message>
        <source>at most 140 characters</source>
        <translation>höchstens 140 Zeichen</translation>
    </message>
    <message>
        <source>too long: the payment may take at most 331 bytes</source>
        <translation>zu lang: die Überweisung darf höchstens 331 Bytes umfassen</translation>
    </message>
    <message>
        <source>a date 2026-12-24 or a time 2026-12-24T18:00[:00][Z]</source>
        <translation>ein Datum 2026-12-24 oder eine Zeit 2026-12-24T18:00[:00][Z]</translation>
    </message>
    <message>
        <source>of the same form as the start (a date, a local time or a UTC time)</source>
        <translation>von derselben Form wie der Beginn (ein Datum, eine Ortszeit oder eine UTC-Zeit)</translation>
    </message>
    <message>
        <source>not before the start</source>
        <translation>nicht vor dem Beginn</translation>
    </message>
    <message>
        <source>digits, with blanks, ( ) - and a leading + allowed</source>
        <translation>Ziffern; Leerzeichen, ( ) - und ein + am Anfang sind erlaubt</translation>
    </message>
    <message>
        <source>an address such as name@example.org</source>
        <translation>eine Adresse wie name@example.org</translation>
    </message>
    <message>
        <source>a number of metres</source>
        <translation>eine Zahl in Metern</translation>
    </message>
</context>
<context>
    <name>ImageOutput</name>
    <message>
        <source>There is no picture to print</source>
        <translation>Es gibt kein Bild zum Drucken</translation>
    </message>
    <message>
        <source>Cannot make the PDF document for &quot;%1&quot;</source>
        <translation>Das PDF-Dokument für „%1“ kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>No printer is installed</source>
        <translation>Es ist kein Drucker eingerichtet</translation>
    </message>
    <message>
        <source>Cannot start printing on &quot;%1&quot;</source>
        <translation>Der Druck auf „%1“ kann nicht beginnen</translation>
    </message>
    <message>
        <source>Printing on &quot;%1&quot; failed</source>
        <translation>Der Druck auf „%1“ ist fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>The settings file &quot;%1&quot; is not a regular file. It was not read and is left as it is.</source>
        <translation>Die Einstellungsdatei „%1“ ist keine gewöhnliche Datei. Sie wurde nicht gelesen und bleibt unverändert.</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is larger than %2 MiB. It was not read and is left as it is.</source>
        <translation>Die Einstellungsdatei „%1“ ist größer als %2 MiB. Sie wurde nicht gelesen und bleibt unverändert.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>PictureDrag</name>
    <message>
        <source>There is no picture to drag</source>
        <translation>Es gibt kein Bild zum Ziehen</translation>
    </message>
    <message>
        <source>Cannot make the PNG picture: %1</source>
        <translation>Das PNG-Bild kann nicht erstellt werden: %1</translation>
    </message>
    <message>
        <source>Cannot make the folder &quot;%1&quot;</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot make a folder in &quot;%1&quot;: %2</source>
        <translation>In „%1“ kann kein Ordner angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>the file is larger than %1 MB</source>
        <translation>die Datei ist größer als %1 MB</translation>
    </message>
    <message>
        <source>the picture is empty</source>
        <translation>das Bild ist leer</translation>
    </message>
    <message>
        <source>the picture has %1 megapixels, more than the %2 that are read</source>
        <translation>das Bild hat %1 Megapixel, mehr als die %2, die gelesen werden</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Pflichtfeld</translation>
    </message>
</context>
<context>
    <name>ScanCheck</name>
    <message>
        <source>%1 reads: %2</source>
        <translation>%1 liest: %2</translation>
    </message>
    <message>
        <source>Does not scan</source>
        <translation>Nicht lesbar</translation>
    </message>
    <message>
        <source>Scans</source>
        <translation>Lesbar</translation>
    </message>
    <message>
        <source>%1: finds no readable symbol in the picture</source>
        <translation>%1: findet im Bild keinen lesbaren Code</translation>
    </message>
    <message>
        <source>%1: reads exactly the text of the symbol</source>
        <translation>%1: liest genau den Text des Codes</translation>
    </message>
    <message>
        <source>%1: reads “%2”, not the text of the symbol</source>
        <translation>%1: liest „%2“, nicht den Text des Codes</translation>
    </message>
    <message>
        <source>modules of %1 px: choose Zoom %2 or more</source>
        <translation>Module von %1 px: Zoom %2 oder mehr wählen</translation>
    </message>
    <message>
        <source>light modules on dark: swap the colours</source>
        <translation>helle Module auf dunklem Grund: Farben tauschen</translation>
    </message>
    <message>
        <source>contrast %1 : 1: darker foreground</source>
        <translation>Kontrast %1 : 1: dunklerer Vordergrund</translation>
    </message>
    <message>
        <source>contrast %1 : 1: lighter background</source>
        <translation>Kontrast %1 : 1: hellerer Hintergrund</translation>
    </message>
    <message>
        <source>Low contrast (%1 : 1)</source>
        <translation>Geringer Kontrast (%1 : 1)</translation>
    </message>
    <message>
        <source>The modules and the background differ too little in brightness (%1 : 1, less than 3 : 1); cameras in poor light or print may not tell them apart.</source>
        <translation>Module und Hintergrund unterscheiden sich zu wenig in der Helligkeit (%1 : 1, weniger als 3 : 1); bei schwachem Licht oder im Druck können Kameras sie womöglich nicht auseinanderhalten.</translation>
    </message>
    <message>
        <source>Light modules on dark: many phone cameras cannot read this</source>
        <translation>Helle Module auf dunklem Grund: viele Handykameras können das nicht lesen</translation>
    </message>
    <message>
        <source>The modules are lighter than the background. Many readers look only for dark modules on a light background.</source>
        <translation>Die Module sind heller als der Hintergrund. Viele Lesegeräte suchen nur nach dunklen Modulen auf hellem Grund.</translation>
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
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Purpur</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsie</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Money Green</source>
        <translation>Dollargrün</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>Cream</source>
        <translation>Creme</translation>
    </message>
    <message>
        <source>Medium Gray</source>
        <translation>Mittelgrau</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Benutzerdefiniert …</translation>
    </message>
</context>
<context>
    <name>TDialogs</name>
    <message>
        <source>Module size</source>
        <translation>Modulgröße</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Auflösung</translation>
    </message>
    <message>
        <source>&amp;Print size:</source>
        <translation>&amp;Druckgröße:</translation>
    </message>
    <message>
        <source>Text Font</source>
        <translation>Textschrift</translation>
    </message>
    <message>
        <source>Color :</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>TQRDialog</name>
    <message>
        <source>digits</source>
        <translation>Ziffern</translation>
    </message>
    <message>
        <source>characters</source>
        <translation>Zeichen</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Too long: %1 %2; at most %3 fit at level %4</source>
        <translation>Zu lang: %1 %2; höchstens %3 passen bei Stufe %4</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>Bitmaps (*.bmp)</translation>
    </message>
    <message>
        <source>GIF Image (*.gif)</source>
        <translation>GIF-Bild (*.gif)</translation>
    </message>
    <message>
        <source>PNG Image (*.png)</source>
        <translation>PNG-Bild (*.png)</translation>
    </message>
    <message>
        <source>SVG Drawing (*.svg)</source>
        <translation>SVG-Zeichnung (*.svg)</translation>
    </message>
    <message>
        <source>PDF Document (*.pdf)</source>
        <translation>PDF-Dokument (*.pdf)</translation>
    </message>
    <message>
        <source>Encapsulated PostScript (*.eps)</source>
        <translation>Encapsulated PostScript (*.eps)</translation>
    </message>
    <message>
        <source>The readers are checking the picture.</source>
        <translation>Die Leser prüfen das Bild.</translation>
    </message>
    <message>
        <source> Image Size, pix: %1 x %2</source>
        <translation> Bildgröße, Pixel: %1 × %2</translation>
    </message>
    <message>
        <source>No picture: %1</source>
        <translation>Kein Bild: %1</translation>
    </message>
    <message>
        <source>Actual Version: -</source>
        <translation>Aktuelle Version: -</translation>
    </message>
    <message>
        <source>Check the field: %1</source>
        <translation>Bitte das Feld prüfen: %1</translation>
    </message>
    <message>
        <source>Check the fields: %1</source>
        <translation>Bitte die Felder prüfen: %1</translation>
    </message>
    <message>
        <source>Text Length: %1</source>
        <translation>Textlänge: %1</translation>
    </message>
    <message>
        <source>Actual Version: %1</source>
        <translation>Aktuelle Version: %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Minimal Version (at most %1 for this kind)</source>
        <translation>Mindestversion (höchstens %1 für diese Art)</translation>
    </message>
    <message>
        <source>Fixed for this kind of contents</source>
        <translation>Für diese Art von Inhalt festgelegt</translation>
    </message>
    <message>
        <source>Saved with its background: BMP files have no transparency</source>
        <translation>Mit Hintergrund gespeichert: BMP-Dateien kennen keine Transparenz</translation>
    </message>
    <message>
        <source>Nothing was saved: %1 does not end in the extension of a format this program writes.
Writable formats: %2.</source>
        <translation>Nichts wurde gespeichert: %1 endet nicht auf die Endung eines Formats, das dieses Programm schreibt.
Schreibbare Formate: %2.</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version: %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>The web browser could not be started for %1.</source>
        <translation>Der Webbrowser konnte für %1 nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Ovistrel - Karnwell Software</source>
        <translation>Ovistrel - Karnwell Software</translation>
    </message>
    <message>
        <source>Save the picture as a PNG, GIF or BMP file</source>
        <translation>Das Bild als PNG-, GIF- oder BMP-Datei speichern</translation>
    </message>
    <message>
        <source>Copy the picture to the clipboard</source>
        <translation>Das Bild in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Print the picture at its screen size</source>
        <translation>Das Bild in Bildschirmgröße drucken</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Einpassen</translation>
    </message>
    <message>
        <source>Show the picture as large as the area allows; saving, copying and printing keep its real size</source>
        <translation>Das Bild so groß zeigen, wie die Fläche erlaubt; Speichern, Kopieren und Drucken behalten seine wirkliche Größe</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>Tell readers that accented and non-Latin letters are UTF-8, so that every reader shows them alike</source>
        <translation>Den Lesern mitteilen, dass Umlaute und nichtlateinische Buchstaben UTF-8 sind, damit jeder Leser sie gleich zeigt</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Fit Picture to Area</source>
        <translation>Bild an Fläche &amp;anpassen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Minimal Ve&amp;rsion :</source>
        <translation>Mindestve&amp;rsion:</translation>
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
        <translation>Schwarz-weiß</translation>
    </message>
    <message>
        <source>Fore&amp;ground :</source>
        <translation>&amp;Vordergrund:</translation>
    </message>
    <message>
        <source>&amp;Background :</source>
        <translation>Hinter&amp;grund:</translation>
    </message>
    <message>
        <source>Up Text</source>
        <translation>Text oben</translation>
    </message>
    <message>
        <source>Down Text</source>
        <translation>Text unten</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Mitte</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Me&amp;ssage :</source>
        <translation>&amp;Nachricht:</translation>
    </message>
    <message>
        <source>* Email &amp;address :</source>
        <translation>* E-&amp;Mail-Adresse:</translation>
    </message>
    <message>
        <source>* &amp;Name :</source>
        <translation>* &amp;Name:</translation>
    </message>
    <message>
        <source>Phone n&amp;umber :</source>
        <translation>Telefonnummer (&amp;K):</translation>
    </message>
    <message>
        <source>&amp;Website :</source>
        <translation>&amp;Webseite:</translation>
    </message>
    <message>
        <source>&amp;Memo :</source>
        <translation>Notiz (&amp;J):</translation>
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
        <translation>MECARD ist kurz; vCard 3.0 lesen mehr Telefone</translation>
    </message>
    <message>
        <source>Car&amp;d format :</source>
        <translation>Kartenformat (&amp;C):</translation>
    </message>
    <message>
        <source>* &amp;URL :</source>
        <translation>* URL (&amp;Q):</translation>
    </message>
    <message>
        <source>As Is</source>
        <translation>Unverändert</translation>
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
        <translation>* Breitengrad (&amp;J):</translation>
    </message>
    <message>
        <source>* Lo&amp;ngitude :</source>
        <translation>* Lä&amp;ngengrad:</translation>
    </message>
    <message>
        <source>* &amp;SSID :</source>
        <translation>* SSID (&amp;Q):</translation>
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
        <translation>Keine Verschlüsselung</translation>
    </message>
    <message>
        <source>WPA3</source>
        <translation>WPA3</translation>
    </message>
    <message>
        <source>E&amp;nd :</source>
        <translation>E&amp;nde:</translation>
    </message>
    <message>
        <source>The event has an end</source>
        <translation>Der Termin hat ein Ende</translation>
    </message>
    <message>
        <source>&amp;Description :</source>
        <translation>Bes&amp;chreibung:</translation>
    </message>
    <message>
        <source>* Beneficiar&amp;y :</source>
        <translation>* E&amp;mpfänger:</translation>
    </message>
    <message>
        <source>Re&amp;mittance :</source>
        <translation>Verwendungszweck (&amp;J):</translation>
    </message>
    <message>
        <source>I&amp;nformation :</source>
        <translation>Hin&amp;weis:</translation>
    </message>
    <message>
        <source>Shown to the payer, not sent with the payment</source>
        <translation>Wird dem Zahler gezeigt, nicht mit der Zahlung gesendet</translation>
    </message>
    <message>
        <source>Creditor reference</source>
        <translation>Gläubigerreferenz</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Payment codes always use error correction level M.</source>
        <translation>Zahlungscodes verwenden immer die Fehlerkorrekturstufe M.</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.gif *.bmp)</source>
        <translation>Bilder (*.png *.jpg *.jpeg *.gif *.bmp)</translation>
    </message>
    <message>
        <source>Read the QR Code in a picture file into the form</source>
        <translation>Den QR-Code einer Bilddatei in das Formular lesen</translation>
    </message>
    <message>
        <source>Read the QR Code in the picture on the clipboard into the form</source>
        <translation>Den QR-Code des Bildes in der Zwischenablage in das Formular lesen</translation>
    </message>
    <message>
        <source>Give the form back as it was before the last picture was loaded</source>
        <translation>Das Formular wiederherstellen, wie es vor dem Laden des letzten Bildes war</translation>
    </message>
    <message>
        <source>Put the whole text of the last code read on the Text page</source>
        <translation>Den ganzen Text des zuletzt gelesenen Codes auf die Seite „Text“ stellen</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>the pasted picture</source>
        <translation>dem eingefügten Bild</translation>
    </message>
    <message>
        <source>The clipboard holds no picture</source>
        <translation>Die Zwischenablage enthält kein Bild</translation>
    </message>
    <message>
        <source>the dropped picture</source>
        <translation>dem abgelegten Bild</translation>
    </message>
    <message>
        <source>No QR Code found in %1</source>
        <translation>Kein QR-Code gefunden in %1</translation>
    </message>
    <message>
        <source>a %1 code, loaded as text</source>
        <translation>ein Code der Art %1, als Text geladen</translation>
    </message>
    <message>
        <source>Loaded %1 from %2: level %3, version %4</source>
        <translation>%1 aus %2 geladen: Stufe %3, Version %4</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>%1 codes in the picture, the largest loaded</source>
        <translation>%1 Codes im Bild, der größte wurde geladen</translation>
    </message>
    <message>
        <source>not loaded: %1 (Edit &gt; Load as Text keeps all)</source>
        <translation>nicht geladen: %1 (Bearbeiten &gt; Als Text laden behält alles)</translation>
    </message>
    <message>
        <source>cut to fit: %1</source>
        <translation>gekürzt: %1</translation>
    </message>
    <message>
        <source>the vCard form (written as MECARD)</source>
        <translation>die vCard-Form (als MECARD geschrieben)</translation>
    </message>
    <message>
        <source>the URL standard</source>
        <translation>der URL-Standard</translation>
    </message>
    <message>
        <source>the network type</source>
        <translation>der Netztyp</translation>
    </message>
    <message>
        <source>the hidden network</source>
        <translation>das versteckte Netz</translation>
    </message>
    <message>
        <source>The form is back as it was before the load</source>
        <translation>Das Formular ist wieder wie vor dem Laden</translation>
    </message>
    <message>
        <source>Loaded the whole text on the Text page</source>
        <translation>Der ganze Text wurde auf die Seite „Text“ geladen</translation>
    </message>
    <message>
        <source>Styles need zoom %1 or more; the picture is drawn square.</source>
        <translation>Modulformen brauchen Zoom %1 oder mehr; das Bild wird eckig gezeichnet.</translation>
    </message>
    <message>
        <source>Module shape (&amp;Q) :</source>
        <translation>Mod&amp;ulform:</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Quadratisch</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>Abgerundet</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Punkte</translation>
    </message>
    <message>
        <source>the exact start %1</source>
        <translation>der genaue Beginn %1</translation>
    </message>
    <message>
        <source>the exact end %1</source>
        <translation>das genaue Ende %1</translation>
    </message>
    <message>
        <source>Empty: there is nothing to encode yet.</source>
        <translation>Leer: Es gibt noch nichts zu kodieren.</translation>
    </message>
    <message>
        <source>Contents: %1</source>
        <translation>Inhalt: %1</translation>
    </message>
    <message>
        <source>Out of date: the picture does not show these contents.</source>
        <translation>Veraltet: Das Bild zeigt nicht diesen Inhalt.</translation>
    </message>
    <message>
        <source>Choose a Logo</source>
        <translation>Logo auswählen</translation>
    </message>
    <message>
        <source>No logo</source>
        <translation>Kein Logo</translation>
    </message>
    <message>
        <source>&amp;Save Image to File</source>
        <translation>Bild in Datei &amp;speichern</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Speichern …</translation>
    </message>
    <message>
        <source>&amp;Copy to Clipboard</source>
        <translation>In die Zwischenablage &amp;kopieren</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>&amp;Print Image</source>
        <translation>Bild &amp;drucken</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>&amp;Declare UTF-8 (ECI)</source>
        <translation>UTF-8 &amp;angeben (ECI)</translation>
    </message>
    <message>
        <source>Karnwell &amp;Homepage</source>
        <translation>Karnwell-&amp;Homepage</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber …</translation>
    </message>
    <message>
        <source>More tools</source>
        <translation>Weitere Werkzeuge</translation>
    </message>
    <message>
        <source>QR Code</source>
        <translation>QR-Code</translation>
    </message>
    <message>
        <source>Error Correction &amp;Level</source>
        <translation>F&amp;ehlerkorrekturstufe</translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation>&amp;Farbe</translation>
    </message>
    <message>
        <source>Foreground colour</source>
        <translation>Vordergrundfarbe</translation>
    </message>
    <message>
        <source>Background colour</source>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Transparent background</source>
        <translation>Transparenter Hintergrund</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>Finder eyes (&amp;J) :</source>
        <translation>&amp;Positionsmarken:</translation>
    </message>
    <message>
        <source>Logo (&amp;K)</source>
        <translation>&amp;Logo</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Auswählen …</translation>
    </message>
    <message>
        <source>Choose logo picture</source>
        <translation>Logobild auswählen</translation>
    </message>
    <message>
        <source>A PNG, JPEG, GIF, BMP or SVG picture for the middle of the symbol</source>
        <translation>Ein PNG-, JPEG-, GIF-, BMP- oder SVG-Bild für die Mitte des Codes</translation>
    </message>
    <message>
        <source>Size :</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>The logo&apos;s side as a share of the symbol&apos;s</source>
        <translation>Seitenlänge des Logos als Anteil an der des Codes</translation>
    </message>
    <message>
        <source>Logo size</source>
        <translation>Logogröße</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>Remove logo</source>
        <translation>Logo entfernen</translation>
    </message>
    <message>
        <source>Ca&amp;ption :</source>
        <translation>Be&amp;schriftung:</translation>
    </message>
    <message>
        <source>Caption position</source>
        <translation>Position der Beschriftung</translation>
    </message>
    <message>
        <source>Caption text</source>
        <translation>Text der Beschriftung</translation>
    </message>
    <message>
        <source>Text Al&amp;ignment</source>
        <translation>Te&amp;xtausrichtung</translation>
    </message>
    <message>
        <source>Te&amp;xt Font</source>
        <translation>&amp;Textschrift</translation>
    </message>
    <message>
        <source>Con&amp;tents :</source>
        <translation>&amp;Inhalt:</translation>
    </message>
    <message>
        <source>* Phone &amp;number :</source>
        <translation>* Telefonnu&amp;mmer:</translation>
    </message>
    <message>
        <source>Em&amp;ail :</source>
        <translation>E-&amp;Mail:</translation>
    </message>
    <message>
        <source>Compan&amp;y :</source>
        <translation>Firma (&amp;Q):</translation>
    </message>
    <message>
        <source>&amp;Street address :</source>
        <translation>Straße und Nr. (&amp;Y):</translation>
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
        <translation>www. einfügen</translation>
    </message>
    <message>
        <source>Append .com</source>
        <translation>.com anhängen</translation>
    </message>
    <message>
        <source>&amp;Standard</source>
        <translation>Sta&amp;ndard</translation>
    </message>
    <message>
        <source>Altit&amp;ude :</source>
        <translation>Höhe (&amp;Q):</translation>
    </message>
    <message>
        <source>Pass&amp;word :</source>
        <translation>Pass&amp;wort:</translation>
    </message>
    <message>
        <source>&amp;Network Type :</source>
        <translation>&amp;Netztyp:</translation>
    </message>
    <message>
        <source>Hi&amp;dden network</source>
        <translation>Verste&amp;cktes Netz</translation>
    </message>
    <message>
        <source>The network does not broadcast its name</source>
        <translation>Das Netz strahlt seinen Namen nicht aus</translation>
    </message>
    <message>
        <source>* Su&amp;mmary :</source>
        <translation>* Titel (&amp;Q):</translation>
    </message>
    <message>
        <source>* &amp;Start :</source>
        <translation>* Beginn (&amp;J):</translation>
    </message>
    <message>
        <source>All da&amp;y</source>
        <translation>Ganztägig (&amp;Y)</translation>
    </message>
    <message>
        <source>Has an end</source>
        <translation>Hat ein Ende</translation>
    </message>
    <message>
        <source>Loc&amp;ation :</source>
        <translation>Veranstaltungsort (&amp;K):</translation>
    </message>
    <message>
        <source>* IB&amp;AN :</source>
        <translation>* IBA&amp;N:</translation>
    </message>
    <message>
        <source>Bank co&amp;de (BIC) :</source>
        <translation>Ban&amp;k-Code (BIC):</translation>
    </message>
    <message>
        <source>Amo&amp;unt (EUR) :</source>
        <translation>Betrag (EUR) (&amp;Q):</translation>
    </message>
    <message>
        <source>Purpo&amp;se code :</source>
        <translation>Zwe&amp;ckschlüssel:</translation>
    </message>
    <message>
        <source>Remittance kind</source>
        <translation>Art des Verwendungszwecks</translation>
    </message>
    <message>
        <source>Creditor reference or text</source>
        <translation>Gläubigerreferenz oder Text</translation>
    </message>
    <message>
        <source>The logo is left out: %1 The setting is kept.</source>
        <translation>Das Logo wird weggelassen: %1 Die Einstellung bleibt erhalten.</translation>
    </message>
    <message>
        <source>The logo file %1 is missing; the symbol is drawn without it. The setting is kept.</source>
        <translation>Die Logodatei %1 fehlt; der Code wird ohne sie gezeichnet. Die Einstellung bleibt erhalten.</translation>
    </message>
    <message>
        <source>&amp;Open Picture...</source>
        <translation>Bild ö&amp;ffnen …</translation>
    </message>
    <message>
        <source>&amp;Paste Picture</source>
        <translation>Bild &amp;einfügen</translation>
    </message>
    <message>
        <source>&amp;Undo Load</source>
        <translation>Laden &amp;rückgängig machen</translation>
    </message>
    <message>
        <source>Load as &amp;Text</source>
        <translation>Als &amp;Text laden</translation>
    </message>
</context>
</TS>
