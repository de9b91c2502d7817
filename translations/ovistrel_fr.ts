<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Content</name>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>SMS</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Phone number</source>
        <translation>Numéro de téléphone</translation>
    </message>
    <message>
        <source>Email address</source>
        <translation>Adresse e-mail</translation>
    </message>
    <message>
        <source>Contact information</source>
        <translation>Coordonnées</translation>
    </message>
    <message>
        <source>URL</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>Geo location</source>
        <translation>Position géographique</translation>
    </message>
    <message>
        <source>Wifi network</source>
        <translation>Réseau Wi-Fi</translation>
    </message>
    <message>
        <source>Calendar event</source>
        <translation>Événement d’agenda</translation>
    </message>
    <message>
        <source>SEPA payment</source>
        <translation>Virement SEPA</translation>
    </message>
    <message>
        <source>a number from -90 to 90</source>
        <translation>un nombre de -90 à 90</translation>
    </message>
    <message>
        <source>a number from -180 to 180</source>
        <translation>un nombre de -180 à 180</translation>
    </message>
    <message>
        <source>no line breaks or control characters</source>
        <translation>ni sauts de ligne ni caractères de contrôle</translation>
    </message>
    <message>
        <source>required</source>
        <translation>obligatoire</translation>
    </message>
    <message>
        <source>at most 70 characters</source>
        <translation>70 caractères au plus</translation>
    </message>
    <message>
        <source>not a valid IBAN</source>
        <translation>IBAN non valide</translation>
    </message>
    <message>
        <source>8 or 11 letters and digits</source>
        <translation>8 ou 11 lettres et chiffres</translation>
    </message>
    <message>
        <source>from 0.01 to 999999999.99 with at most two decimals</source>
        <translation>de 0,01 à 999999999,99 avec deux décimales au plus</translation>
    </message>
    <message>
        <source>four letters</source>
        <translation>quatre lettres</translation>
    </message>
    <message>
        <source>a reference or a remittance text, not both</source>
        <translation>une référence ou un libellé, pas les deux</translation>
    </message>
    <message>
        <source>an RF creditor reference with valid check digits</source>
        <translation>une référence créancier RF avec des chiffres de contrôle valides</translation>
    </message>
    <message>
        <source>at most 140 characters</source>
        <translation>140 caractères au plus</translation>
    </message>
    <message>
        <source>too long: the payment may take at most 331 bytes</source>
        <translation>trop long : le virement ne peut dépasser 331 octets</translation>
    </message>
    <message>
        <source>a date 2026-12-24 or a time 2026-12-24T18:00[:00][Z]</source>
        <translation>une date 2026-12-24 ou une heure 2026-12-24T18:00[:00][Z]</translation>
    </message>
    <message>
        <source>of the same form as the start (a date, a local time or a UTC time)</source>
        <translation>de la même forme que le début (une date, une heure locale ou une heure UTC)</translation>
    </message>
    <message>
        <source>not before the start</source>
        <translation>pas avant le début</translation>
    </message>
    <message>
        <source>digits, with blanks, ( ) - and a leading + allowed</source>
        <translation>des chiffres ; espaces, ( ) - et un + initial sont permis</translation>
    </message>
    <message>
        <source>an address such as name@example.org</source>
        <translation>une adresse comme nom@example.org</translation>
    </message>
    <message>
        <source>a number of metres</source>
        <translation>un nombre de mètres</translation>
    </message>
</context>
<context>
    <name>ImageOutput</name>
    <message>
        <source>There is no picture to print</source>
        <translation>Il n’y a aucune image à imprimer</translation>
    </message>
    <message>
        <source>Cannot make the PDF document for &quot;%1&quot;</source>
        <translation>Impossible de créer le document PDF pour « %1 »</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Impossible d’écrire « %1 » : %2</translation>
    </message>
    <message>
        <source>No printer is installed</source>
        <translation>Aucune imprimante n’est installée</translation>
    </message>
    <message>
        <source>Cannot start printing on &quot;%1&quot;</source>
        <translation>Impossible de lancer l’impression sur « %1 »</translation>
    </message>
    <message>
        <source>Printing on &quot;%1&quot; failed</source>
        <translation>L’impression sur « %1 » a échoué</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>The settings file &quot;%1&quot; is not a regular file. It was not read and is left as it is.</source>
        <translation>Le fichier de réglages « %1 » n’est pas un fichier ordinaire. Il n’a pas été lu et reste tel quel.</translation>
    </message>
    <message>
        <source>The settings file &quot;%1&quot; is larger than %2 MiB. It was not read and is left as it is.</source>
        <translation>Le fichier de réglages « %1 » dépasse %2 Mio. Il n’a pas été lu et reste tel quel.</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Impossible d’écrire « %1 » : %2</translation>
    </message>
</context>
<context>
    <name>PictureDrag</name>
    <message>
        <source>There is no picture to drag</source>
        <translation>Aucune image à glisser</translation>
    </message>
    <message>
        <source>Cannot make the PNG picture: %1</source>
        <translation>Impossible de créer l’image PNG : %1</translation>
    </message>
    <message>
        <source>Cannot make the folder &quot;%1&quot;</source>
        <translation>Impossible de créer le dossier « %1 »</translation>
    </message>
    <message>
        <source>Cannot make a folder in &quot;%1&quot;: %2</source>
        <translation>Impossible de créer un dossier dans « %1 » : %2</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>Impossible d’écrire « %1 » : %2</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>the file is larger than %1 MB</source>
        <translation>le fichier dépasse %1 Mo</translation>
    </message>
    <message>
        <source>the picture is empty</source>
        <translation>l’image est vide</translation>
    </message>
    <message>
        <source>the picture has %1 megapixels, more than the %2 that are read</source>
        <translation>l’image a %1 mégapixels, plus que les %2 qui sont lus</translation>
    </message>
    <message>
        <source>Required</source>
        <translation>Obligatoire</translation>
    </message>
</context>
<context>
    <name>ScanCheck</name>
    <message>
        <source>%1 reads: %2</source>
        <translation>%1 lit : %2</translation>
    </message>
    <message>
        <source>Does not scan</source>
        <translation>Illisible</translation>
    </message>
    <message>
        <source>Scans</source>
        <translation>Lisible</translation>
    </message>
    <message>
        <source>%1: finds no readable symbol in the picture</source>
        <translation>%1 : ne trouve aucun code lisible dans l’image</translation>
    </message>
    <message>
        <source>%1: reads exactly the text of the symbol</source>
        <translation>%1 : lit exactement le texte du code</translation>
    </message>
    <message>
        <source>%1: reads “%2”, not the text of the symbol</source>
        <translation>%1 : lit « %2 », et non le texte du code</translation>
    </message>
    <message>
        <source>modules of %1 px: choose Zoom %2 or more</source>
        <translation>modules de %1 px : choisissez un zoom de %2 ou plus</translation>
    </message>
    <message>
        <source>light modules on dark: swap the colours</source>
        <translation>modules clairs sur fond sombre : inversez les couleurs</translation>
    </message>
    <message>
        <source>contrast %1 : 1: darker foreground</source>
        <translation>contraste %1 : 1 : premier plan plus foncé</translation>
    </message>
    <message>
        <source>contrast %1 : 1: lighter background</source>
        <translation>contraste %1 : 1 : arrière-plan plus clair</translation>
    </message>
    <message>
        <source>Low contrast (%1 : 1)</source>
        <translation>Contraste faible (%1 : 1)</translation>
    </message>
    <message>
        <source>The modules and the background differ too little in brightness (%1 : 1, less than 3 : 1); cameras in poor light or print may not tell them apart.</source>
        <translation>Les modules et le fond diffèrent trop peu en luminosité (%1 : 1, moins de 3 : 1) ; sous un faible éclairage ou à l’impression, les appareils photo risquent de ne pas les distinguer.</translation>
    </message>
    <message>
        <source>Light modules on dark: many phone cameras cannot read this</source>
        <translation>Modules clairs sur fond sombre : beaucoup d’appareils photo de téléphone ne peuvent pas le lire</translation>
    </message>
    <message>
        <source>The modules are lighter than the background. Many readers look only for dark modules on a light background.</source>
        <translation>Les modules sont plus clairs que le fond. Beaucoup de lecteurs ne cherchent que des modules sombres sur fond clair.</translation>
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
        <translation>Noir</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Bordeaux</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Bleu marine</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Pourpre</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Sarcelle</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Argent</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Citron vert</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Money Green</source>
        <translation>Vert billet</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Bleu ciel</translation>
    </message>
    <message>
        <source>Cream</source>
        <translation>Crème</translation>
    </message>
    <message>
        <source>Medium Gray</source>
        <translation>Gris moyen</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Personnalisée…</translation>
    </message>
</context>
<context>
    <name>TDialogs</name>
    <message>
        <source>Module size</source>
        <translation>Taille de module</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>Résolution</translation>
    </message>
    <message>
        <source>&amp;Print size:</source>
        <translation>&amp;Taille d’impression :</translation>
    </message>
    <message>
        <source>Text Font</source>
        <translation>Police du texte</translation>
    </message>
    <message>
        <source>Color :</source>
        <translation>Couleur :</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
</context>
<context>
    <name>TQRDialog</name>
    <message>
        <source>digits</source>
        <translation>chiffres</translation>
    </message>
    <message>
        <source>characters</source>
        <translation>caractères</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>octets</translation>
    </message>
    <message>
        <source>Too long: %1 %2; at most %3 fit at level %4</source>
        <translation>Trop long : %1 %2 ; %3 au plus tiennent au niveau %4</translation>
    </message>
    <message>
        <source>Bitmaps (*.bmp)</source>
        <translation>Bitmaps (*.bmp)</translation>
    </message>
    <message>
        <source>GIF Image (*.gif)</source>
        <translation>Image GIF (*.gif)</translation>
    </message>
    <message>
        <source>PNG Image (*.png)</source>
        <translation>Image PNG (*.png)</translation>
    </message>
    <message>
        <source>SVG Drawing (*.svg)</source>
        <translation>Dessin SVG (*.svg)</translation>
    </message>
    <message>
        <source>PDF Document (*.pdf)</source>
        <translation>Document PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Encapsulated PostScript (*.eps)</source>
        <translation>PostScript encapsulé (*.eps)</translation>
    </message>
    <message>
        <source>The readers are checking the picture.</source>
        <translation>Les lecteurs vérifient l’image.</translation>
    </message>
    <message>
        <source> Image Size, pix: %1 x %2</source>
        <translation> Taille de l’image, px : %1 × %2</translation>
    </message>
    <message>
        <source>No picture: %1</source>
        <translation>Pas d’image : %1</translation>
    </message>
    <message>
        <source>Actual Version: -</source>
        <translation>Version actuelle : -</translation>
    </message>
    <message>
        <source>Check the field: %1</source>
        <translation>Vérifiez le champ : %1</translation>
    </message>
    <message>
        <source>Check the fields: %1</source>
        <translation>Vérifiez les champs : %1</translation>
    </message>
    <message>
        <source>Text Length: %1</source>
        <translation>Longueur du texte : %1</translation>
    </message>
    <message>
        <source>Actual Version: %1</source>
        <translation>Version actuelle : %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Minimal Version (at most %1 for this kind)</source>
        <translation>Version minimale (%1 au plus pour ce type)</translation>
    </message>
    <message>
        <source>Fixed for this kind of contents</source>
        <translation>Fixé pour ce type de contenu</translation>
    </message>
    <message>
        <source>Saved with its background: BMP files have no transparency</source>
        <translation>Enregistré avec son fond : les fichiers BMP n’ont pas de transparence</translation>
    </message>
    <message>
        <source>Nothing was saved: %1 does not end in the extension of a format this program writes.
Writable formats: %2.</source>
        <translation>Rien n’a été enregistré : %1 ne se termine pas par l’extension d’un format que ce programme écrit.
Formats possibles : %2.</translation>
    </message>
    <message>
        <source>Version: %1</source>
        <translation>Version : %1</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>The web browser could not be started for %1.</source>
        <translation>Le navigateur web n’a pas pu être lancé pour %1.</translation>
    </message>
    <message>
        <source>Ovistrel - Karnwell Software</source>
        <translation>Ovistrel - Karnwell Software</translation>
    </message>
    <message>
        <source>Save the picture as a PNG, GIF or BMP file</source>
        <translation>Enregistrer l’image en fichier PNG, GIF ou BMP</translation>
    </message>
    <message>
        <source>Copy the picture to the clipboard</source>
        <translation>Copier l’image dans le presse-papiers</translation>
    </message>
    <message>
        <source>Print the picture at its screen size</source>
        <translation>Imprimer l’image à sa taille à l’écran</translation>
    </message>
    <message>
        <source>Fit</source>
        <translation>Ajuster</translation>
    </message>
    <message>
        <source>Show the picture as large as the area allows; saving, copying and printing keep its real size</source>
        <translation>Afficher l’image aussi grande que la zone le permet ; l’enregistrement, la copie et l’impression gardent sa taille réelle</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Tell readers that accented and non-Latin letters are UTF-8, so that every reader shows them alike</source>
        <translation>Indiquer aux lecteurs que les lettres accentuées et non latines sont en UTF-8, pour que tous les lecteurs les affichent de même</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Affichage</translation>
    </message>
    <message>
        <source>&amp;Fit Picture to Area</source>
        <translation>&amp;Ajuster l’image à la zone</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Aid&amp;e</translation>
    </message>
    <message>
        <source>Minimal Ve&amp;rsion :</source>
        <translation>&amp;Version minimale :</translation>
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
        <translation>Noir et blanc</translation>
    </message>
    <message>
        <source>Fore&amp;ground :</source>
        <translation>&amp;Premier plan :</translation>
    </message>
    <message>
        <source>&amp;Background :</source>
        <translation>A&amp;rrière-plan :</translation>
    </message>
    <message>
        <source>Up Text</source>
        <translation>Texte en haut</translation>
    </message>
    <message>
        <source>Down Text</source>
        <translation>Texte en bas</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Gauche</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Droite</translation>
    </message>
    <message>
        <source>Me&amp;ssage :</source>
        <translation>&amp;Message :</translation>
    </message>
    <message>
        <source>* Email &amp;address :</source>
        <translation>* Adresse e-&amp;mail :</translation>
    </message>
    <message>
        <source>* &amp;Name :</source>
        <translation>* No&amp;m :</translation>
    </message>
    <message>
        <source>Phone n&amp;umber :</source>
        <translation>Télép&amp;hone :</translation>
    </message>
    <message>
        <source>&amp;Website :</source>
        <translation>Site &amp;web :</translation>
    </message>
    <message>
        <source>&amp;Memo :</source>
        <translation>Remarque (&amp;K) :</translation>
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
        <translation>MECARD est court ; vCard 3.0 est lu par plus de téléphones</translation>
    </message>
    <message>
        <source>Car&amp;d format :</source>
        <translation>Format de fiche (&amp;B) :</translation>
    </message>
    <message>
        <source>* &amp;URL :</source>
        <translation>* URL (&amp;Q) :</translation>
    </message>
    <message>
        <source>As Is</source>
        <translation>Tel quel</translation>
    </message>
    <message>
        <source>NTT DoCoMo: HTTP</source>
        <translation>NTT DoCoMo : HTTP</translation>
    </message>
    <message>
        <source>NTT DoCoMo: HTTPS</source>
        <translation>NTT DoCoMo : HTTPS</translation>
    </message>
    <message>
        <source>* L&amp;atitude :</source>
        <translation>* Latitude (&amp;Q) :</translation>
    </message>
    <message>
        <source>* Lo&amp;ngitude :</source>
        <translation>* Longitude (&amp;J) :</translation>
    </message>
    <message>
        <source>* &amp;SSID :</source>
        <translation>* SSID (&amp;Q) :</translation>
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
        <translation>Sans chiffrement</translation>
    </message>
    <message>
        <source>WPA3</source>
        <translation>WPA3</translation>
    </message>
    <message>
        <source>E&amp;nd :</source>
        <translation>Fin (&amp;Q) :</translation>
    </message>
    <message>
        <source>The event has an end</source>
        <translation>L’événement a une fin</translation>
    </message>
    <message>
        <source>&amp;Description :</source>
        <translation>Description (&amp;W) :</translation>
    </message>
    <message>
        <source>* Beneficiar&amp;y :</source>
        <translation>* Bénéficiaire (&amp;X) :</translation>
    </message>
    <message>
        <source>Re&amp;mittance :</source>
        <translation>Motif du paiement (&amp;W) :</translation>
    </message>
    <message>
        <source>I&amp;nformation :</source>
        <translation>Infos (&amp;Q) :</translation>
    </message>
    <message>
        <source>Shown to the payer, not sent with the payment</source>
        <translation>Affiché au payeur, non transmis avec le paiement</translation>
    </message>
    <message>
        <source>Creditor reference</source>
        <translation>Référence créancier</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Texte</translation>
    </message>
    <message>
        <source>Payment codes always use error correction level M.</source>
        <translation>Les codes de paiement utilisent toujours le niveau de correction d’erreur M.</translation>
    </message>
    <message>
        <source>Pictures (*.png *.jpg *.jpeg *.gif *.bmp)</source>
        <translation>Images (*.png *.jpg *.jpeg *.gif *.bmp)</translation>
    </message>
    <message>
        <source>Read the QR Code in a picture file into the form</source>
        <translation>Lire dans le formulaire le QR code d’un fichier image</translation>
    </message>
    <message>
        <source>Read the QR Code in the picture on the clipboard into the form</source>
        <translation>Lire dans le formulaire le QR code de l’image du presse-papiers</translation>
    </message>
    <message>
        <source>Give the form back as it was before the last picture was loaded</source>
        <translation>Rendre le formulaire tel qu’il était avant le chargement de la dernière image</translation>
    </message>
    <message>
        <source>Put the whole text of the last code read on the Text page</source>
        <translation>Mettre tout le texte du dernier code lu sur la page « Texte »</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>Ouvrir une image</translation>
    </message>
    <message>
        <source>the pasted picture</source>
        <translation>l’image collée</translation>
    </message>
    <message>
        <source>The clipboard holds no picture</source>
        <translation>Le presse-papiers ne contient pas d’image</translation>
    </message>
    <message>
        <source>the dropped picture</source>
        <translation>l’image déposée</translation>
    </message>
    <message>
        <source>No QR Code found in %1</source>
        <translation>Aucun QR code trouvé dans %1</translation>
    </message>
    <message>
        <source>a %1 code, loaded as text</source>
        <translation>un code de type %1, chargé comme texte</translation>
    </message>
    <message>
        <source>Loaded %1 from %2: level %3, version %4</source>
        <translation>%1 chargé depuis %2 : niveau %3, version %4</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>inconnue</translation>
    </message>
    <message>
        <source>%1 codes in the picture, the largest loaded</source>
        <translation>%1 codes dans l’image, le plus grand a été chargé</translation>
    </message>
    <message>
        <source>not loaded: %1 (Edit &gt; Load as Text keeps all)</source>
        <translation>non chargé : %1 (Édition &gt; Charger comme texte garde tout)</translation>
    </message>
    <message>
        <source>cut to fit: %1</source>
        <translation>tronqué : %1</translation>
    </message>
    <message>
        <source>the vCard form (written as MECARD)</source>
        <translation>la forme vCard (écrite en MECARD)</translation>
    </message>
    <message>
        <source>the URL standard</source>
        <translation>la norme de l’URL</translation>
    </message>
    <message>
        <source>the network type</source>
        <translation>le type de réseau</translation>
    </message>
    <message>
        <source>the hidden network</source>
        <translation>le réseau masqué</translation>
    </message>
    <message>
        <source>The form is back as it was before the load</source>
        <translation>Le formulaire est revenu à son état d’avant le chargement</translation>
    </message>
    <message>
        <source>Loaded the whole text on the Text page</source>
        <translation>Tout le texte a été chargé sur la page « Texte »</translation>
    </message>
    <message>
        <source>Styles need zoom %1 or more; the picture is drawn square.</source>
        <translation>Les styles demandent un zoom de %1 ou plus ; l’image est dessinée en carrés.</translation>
    </message>
    <message>
        <source>Module shape (&amp;Q) :</source>
        <translation>St&amp;yle des modules :</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Carré</translation>
    </message>
    <message>
        <source>Rounded</source>
        <translation>Arrondi</translation>
    </message>
    <message>
        <source>Dots</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>the exact start %1</source>
        <translation>le début exact %1</translation>
    </message>
    <message>
        <source>the exact end %1</source>
        <translation>la fin exacte %1</translation>
    </message>
    <message>
        <source>Empty: there is nothing to encode yet.</source>
        <translation>Vide : il n’y a encore rien à encoder.</translation>
    </message>
    <message>
        <source>Contents: %1</source>
        <translation>Contenu : %1</translation>
    </message>
    <message>
        <source>Out of date: the picture does not show these contents.</source>
        <translation>Périmé : l’image ne montre pas ce contenu.</translation>
    </message>
    <message>
        <source>Choose a Logo</source>
        <translation>Choisir un logo</translation>
    </message>
    <message>
        <source>No logo</source>
        <translation>Aucun logo</translation>
    </message>
    <message>
        <source>&amp;Save Image to File</source>
        <translation>&amp;Enregistrer l’image dans un fichier</translation>
    </message>
    <message>
        <source>Save…</source>
        <translation>Enregistrer…</translation>
    </message>
    <message>
        <source>&amp;Copy to Clipboard</source>
        <translation>&amp;Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>&amp;Print Image</source>
        <translation>&amp;Imprimer l’image</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>&amp;Declare UTF-8 (ECI)</source>
        <translation>&amp;Déclarer l’UTF-8 (ECI)</translation>
    </message>
    <message>
        <source>Karnwell &amp;Homepage</source>
        <translation>Site &amp;web de Karnwell</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>À &amp;propos…</translation>
    </message>
    <message>
        <source>More tools</source>
        <translation>Autres outils</translation>
    </message>
    <message>
        <source>QR Code</source>
        <translation>QR code</translation>
    </message>
    <message>
        <source>Error Correction &amp;Level</source>
        <translation>N&amp;iveau de correction d’erreur</translation>
    </message>
    <message>
        <source>&amp;Color</source>
        <translation>&amp;Couleur</translation>
    </message>
    <message>
        <source>Foreground colour</source>
        <translation>Couleur de premier plan</translation>
    </message>
    <message>
        <source>Background colour</source>
        <translation>Couleur d’arrière-plan</translation>
    </message>
    <message>
        <source>Transparent background</source>
        <translation>Fond transparent</translation>
    </message>
    <message>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>Finder eyes (&amp;J) :</source>
        <translation>Repère&amp;s de position :</translation>
    </message>
    <message>
        <source>Logo (&amp;K)</source>
        <translation>&amp;Logo</translation>
    </message>
    <message>
        <source>Choose...</source>
        <translation>Choisir…</translation>
    </message>
    <message>
        <source>Choose logo picture</source>
        <translation>Choisir l’image du logo</translation>
    </message>
    <message>
        <source>A PNG, JPEG, GIF, BMP or SVG picture for the middle of the symbol</source>
        <translation>Une image PNG, JPEG, GIF, BMP ou SVG pour le milieu du code</translation>
    </message>
    <message>
        <source>Size :</source>
        <translation>Taille :</translation>
    </message>
    <message>
        <source> %</source>
        <translation> %</translation>
    </message>
    <message>
        <source>The logo&apos;s side as a share of the symbol&apos;s</source>
        <translation>Côté du logo en proportion de celui du code</translation>
    </message>
    <message>
        <source>Logo size</source>
        <translation>Taille du logo</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>Remove logo</source>
        <translation>Retirer le logo</translation>
    </message>
    <message>
        <source>Ca&amp;ption :</source>
        <translation>Lé&amp;gende :</translation>
    </message>
    <message>
        <source>Caption position</source>
        <translation>Position de la légende</translation>
    </message>
    <message>
        <source>Caption text</source>
        <translation>Texte de la légende</translation>
    </message>
    <message>
        <source>Text Al&amp;ignment</source>
        <translation>Alignement d&amp;u texte</translation>
    </message>
    <message>
        <source>Te&amp;xt Font</source>
        <translation>Police du &amp;texte</translation>
    </message>
    <message>
        <source>Con&amp;tents :</source>
        <translation>Co&amp;ntenu :</translation>
    </message>
    <message>
        <source>* Phone &amp;number :</source>
        <translation>* Numéro de télép&amp;hone :</translation>
    </message>
    <message>
        <source>Em&amp;ail :</source>
        <translation>E-mail (&amp;Q) :</translation>
    </message>
    <message>
        <source>Compan&amp;y :</source>
        <translation>Société (&amp;X) :</translation>
    </message>
    <message>
        <source>&amp;Street address :</source>
        <translation>N° et rue (&amp;J) :</translation>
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
        <translation>Insérer www.</translation>
    </message>
    <message>
        <source>Append .com</source>
        <translation>Ajouter .com</translation>
    </message>
    <message>
        <source>&amp;Standard</source>
        <translation>Norme (&amp;X)</translation>
    </message>
    <message>
        <source>Altit&amp;ude :</source>
        <translation>Altitude (&amp;X) :</translation>
    </message>
    <message>
        <source>Pass&amp;word :</source>
        <translation>Mot de passe (&amp;X) :</translation>
    </message>
    <message>
        <source>&amp;Network Type :</source>
        <translation>Type de réseau (&amp;J) :</translation>
    </message>
    <message>
        <source>Hi&amp;dden network</source>
        <translation>Réseau &amp;masqué</translation>
    </message>
    <message>
        <source>The network does not broadcast its name</source>
        <translation>Le réseau ne diffuse pas son nom</translation>
    </message>
    <message>
        <source>* Su&amp;mmary :</source>
        <translation>* Titre (&amp;X) :</translation>
    </message>
    <message>
        <source>* &amp;Start :</source>
        <translation>* Dé&amp;but :</translation>
    </message>
    <message>
        <source>All da&amp;y</source>
        <translation>Toute la journée (&amp;K)</translation>
    </message>
    <message>
        <source>Has an end</source>
        <translation>A une fin</translation>
    </message>
    <message>
        <source>Loc&amp;ation :</source>
        <translation>Lieu (&amp;J) :</translation>
    </message>
    <message>
        <source>* IB&amp;AN :</source>
        <translation>* I&amp;BAN :</translation>
    </message>
    <message>
        <source>Bank co&amp;de (BIC) :</source>
        <translation>Code banque (BIC) (&amp;K) :</translation>
    </message>
    <message>
        <source>Amo&amp;unt (EUR) :</source>
        <translation>&amp;Montant (EUR) :</translation>
    </message>
    <message>
        <source>Purpo&amp;se code :</source>
        <translation>Code ob&amp;jet :</translation>
    </message>
    <message>
        <source>Remittance kind</source>
        <translation>Type de motif</translation>
    </message>
    <message>
        <source>Creditor reference or text</source>
        <translation>Référence créancier ou texte</translation>
    </message>
    <message>
        <source>The logo is left out: %1 The setting is kept.</source>
        <translation>Le logo est omis : %1 Le réglage est conservé.</translation>
    </message>
    <message>
        <source>The logo file %1 is missing; the symbol is drawn without it. The setting is kept.</source>
        <translation>Le fichier de logo %1 est introuvable ; le code est dessiné sans lui. Le réglage est conservé.</translation>
    </message>
    <message>
        <source>&amp;Open Picture...</source>
        <translation>&amp;Ouvrir une image…</translation>
    </message>
    <message>
        <source>&amp;Paste Picture</source>
        <translation>Co&amp;ller une image</translation>
    </message>
    <message>
        <source>&amp;Undo Load</source>
        <translation>&amp;Annuler le chargement</translation>
    </message>
    <message>
        <source>Load as &amp;Text</source>
        <translation>Charger comme &amp;texte</translation>
    </message>
</context>
</TS>
