#!/usr/bin/env bash
# Fills bench/corpus/pdf/ with real documents from Debian's documentation packages (LaTeX,
# DocBook, Sphinx; Greek, Russian, Arabic, Chinese, mathematics, slides) and with documents
# made here from text the script writes: by LibreOffice (a licence text, a price list
# exported from Calc, a German invoice and a Hebrew letter from Writer; a DIN letter with a
# running foot, a two-column newsletter, a program listing, a report with a rotated landscape
# page, a tall web page, a draft under a watermark, slides from Impress, an offer with tables
# in coloured rules, a contract with hanging clauses and hyphenated lines, a PDF form with
# filled-in fields), by groff and tbl (a report with a contents list and a table of merged
# cells, an invoice ruled in a full grid) and by enscript and Ghostscript (a price list in
# plain columns). The packages are downloaded and only the wanted files unpacked, not
# installed, so nothing on the machine changes but the tools this needs: the readers
# measure.py uses (LibreOffice, pandoc, poppler), the tools that make the documents here, the
# German hyphenation patterns Writer hyphenates with, and the fonts LibreOffice needs to draw
# Arabic and Chinese text it reads back.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=$here/cache
pdf=$here/pdf

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
tools=(python3 perl poppler-utils qpdf libreoffice-writer-nogui libreoffice-calc-nogui
       libreoffice-draw-nogui libreoffice-impress-nogui pandoc groff ghostscript enscript
       hyphen-de netpbm fonts-dejavu-core fonts-liberation fonts-hosny-amiri fonts-wqy-microhei)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo_cmd[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

# name in the corpus  package  path inside the package  [pages kept, when not all]
documents=(
  "latex-manual        gnuplot-doc           usr/share/doc/gnuplot/gnuplot.pdf"
  "latex-refcard       asymptote-doc         usr/share/doc/asymptote/asyRefCard.pdf"
  "latex-article       asymptote-doc         usr/share/doc/asymptote/asy-latex.pdf"
  "docbook-faq         debian-faq            usr/share/doc/debian/FAQ/debian-faq.en.pdf.gz"
  "docbook-reference   debian-reference-en   usr/share/debian-reference/debian-reference.en.pdf"
  "sphinx-reference    developers-reference  usr/share/developers-reference/developers-reference.pdf"
  "latex-times         texlive-fonts-recommended-doc  usr/share/doc/texlive-doc/fonts/marvosym/marvodoc.pdf"
  "latex-columns       texlive-fonts-recommended-doc  usr/share/doc/texlive-doc/fonts/eurosym/testeuro.pdf"
  # Polytonic Greek prose (breathings, accents, iota subscripts) in TeX's Greek Type 1 fonts.
  "greek-polytonic     texlive-lang-greek    usr/share/doc/texlive-doc/generic/elhyphen/ancient.pdf"
  # The Russian TeX Live guide: title page, contents with dot leaders, then prose.
  "cyrillic-guide      texlive-lang-cyrillic usr/share/doc/texlive-doc/texlive/texlive-ru/texlive-ru.pdf"
  # Fully vocalised classical Arabic prose (al-Jahiz) set by LuaLaTeX with Amiri, right to
  # left with numbered lines, then its transliteration and source. pdftotext itself reads the
  # vowel marks as words of their own and breaks lines at them: see measure.py.
  "arabic-vocalised    texlive-lang-arabic   usr/share/doc/texlive-doc/lualatex/arabluatex/samples/al-Jahiz.pdf"
  # Simplified Chinese from the Debian Reference (xdvipdfmx, WenQuanYi): the preface's end
  # and the first pages of chapter 1, past the long contents.
  "cjk-manual          debian-reference-zh-cn usr/share/debian-reference/debian-reference.zh-cn.pdf  29-34"
  # A paper full of displayed formulas, with the TeX source of some in the margin.
  "math-paper          texlive-latex-base-doc usr/share/doc/texlive-doc/latex/amsmath/testmath.pdf"
  # Beamer slides: landscape 4:3 pages with navigation bars and overlays.
  "slides-landscape    texlive-latex-recommended-doc  usr/share/doc/texlive-doc/latex/beamer/beamerexample-conference-talk.pdf"
)

mkdir -p "$cache" "$pdf"
for entry in "${documents[@]}"; do
  read -r name package path pages <<<"$entry"
  [ -s "$pdf/$name.pdf" ] && continue
  if [ ! -s "$cache/$package/$path" ]; then
    if ! compgen -G "$cache/${package}_*.deb" >/dev/null; then
      (cd "$cache" && apt-get download "$package" >/dev/null 2>&1)
    fi
    # Only the wanted file: some of these packages unpack to 100 MB.
    mkdir -p "$cache/$package"
    dpkg-deb --fsys-tarfile "$cache/${package}"_*.deb | tar -x -C "$cache/$package" "./$path"
  fi
  case $path in
    *.gz) gunzip -c "$cache/$package/$path" >"$pdf/$name.pdf" ;;
    *) cp "$cache/$package/$path" "$pdf/$name.pdf" ;;
  esac
  if [ -n "${pages:-}" ]; then
    qpdf --empty --pages "$pdf/$name.pdf" "$pages" -- "$pdf/$name.part.pdf"
    mv "$pdf/$name.part.pdf" "$pdf/$name.pdf"
  fi
done

# LibreOffice converts one file in a private profile, so that it runs beside an open office.
office_to_pdf() { # file [import filter]
  local dir
  dir=$(dirname "$1")
  soffice -env:UserInstallation=file://"$dir/profile" --headless ${2:+--infilter="$2"} \
    --convert-to pdf --outdir "$dir" "$1" >/dev/null 2>&1
}

# The opening of a flat OpenDocument file (text, graphics or presentation), with the
# namespaces the documents below use; LibreOffice reads such a file as it reads its own.
flat_document() { # type
  cat <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 xmlns:presentation="urn:oasis:names:tc:opendocument:xmlns:presentation:1.0"
 xmlns:form="urn:oasis:names:tc:opendocument:xmlns:form:1.0"
 xmlns:ooo="http://openoffice.org/2004/office"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.$1">
EOF
}

# A word-processor export: a licence text laid out by LibreOffice Writer.
if [ ! -s "$pdf/writer-export.pdf" ]; then
  work=$(mktemp -d)
  cp /usr/share/common-licenses/GPL-3 "$work/writer-export.txt"
  office_to_pdf "$work/writer-export.txt"
  cp "$work/writer-export.pdf" "$pdf/"
  rm -rf "$work"
fi

# A spreadsheet export: a price list of 80 articles read by Calc from CSV (semicolons, UTF-8,
# German numbers as currency, so that every price shows two decimals and a thousands
# separator) and printed on two A4 pages with Calc's own header (the sheet's name) and footer.
if [ ! -s "$pdf/spreadsheet-export.pdf" ]; then
  work=$(mktemp -d)
  python3 - "$work/Preisliste 2024.csv" <<'EOF'
import sys
# name, category, unit, packing unit, net price in cents: categories in turns, so that
# they do not come sorted, and prices from a few cents to a few thousand euros.
articles = """\
Holzschraube 4×40|Befestigung|Packung|200|420
Akkuschrauber 18 V|Werkzeug|Stück|1|12990
Glühlampe E27 matt|Elektro|Stück|10|189
Waschtischarmatur|Sanitär|Stück|1|8950
Wandfarbe weiß 10 l|Farben & Lacke|Eimer|1|4499
Gartenschlauch 25 m|Garten|Rolle|1|2795
Dachlatte 30×50|Holz|Meter|50|149
Dübel 8 mm|Befestigung|Packung|100|599
Wasserwaage 60 cm|Werkzeug|Stück|1|1850
Verlängerungskabel 5 m|Elektro|Stück|1|1290
Eckventil ½″|Sanitär|Stück|5|745
Holzlasur Eiche|Farben & Lacke|Liter|1|1675
Blumenerde 40 l|Garten|Sack|1|499
Leimholzplatte Buche|Holz|m²|1|4780
Unterlegscheibe M8|Befestigung|Packung|500|375
Kombizange 180 mm|Werkzeug|Stück|1|1425
Steckdosenleiste 6-fach|Elektro|Stück|1|1999
Duschschlauch 1,75 m|Sanitär|Stück|1|1290
Grundierung Tiefgrund|Farben & Lacke|Liter|5|2350
Rasendünger|Garten|Sack|1|2199
OSB-Platte 18 mm|Holz|m²|1|1245
Gewindestange M10|Befestigung|Meter|10|289
Stichsäge 720 W|Werkzeug|Stück|1|9900
LED-Röhre 120 cm|Elektro|Stück|1|1150
Siphon Röhrengeruchverschluss|Sanitär|Stück|1|1395
Klarlack seidenmatt|Farben & Lacke|Liter|1|1890
Gießkanne 10 l|Garten|Stück|1|899
Kantholz Fichte 60×80|Holz|Meter|1|395
Flügelmutter M6|Befestigung|Packung|50|245
Bohrhammer SDS-plus|Werkzeug|Stück|1|21900
Lüsterklemme 12-polig|Elektro|Packung|10|350
Spülkasten Unterputz|Sanitär|Stück|1|91009
Farbroller 25 cm|Farben & Lacke|Stück|1|695
Heckenschere elektrisch|Garten|Stück|1|7990
Terrassendiele Lärche|Holz|Meter|1|675
Spanplattenschraube 5×60|Befestigung|Packung|100|880
Schraubendreher-Satz|Werkzeug|Satz|1|2490
Sicherungsautomat B16|Elektro|Stück|1|465
Durchlauferhitzer 21 kW|Sanitär|Stück|1|123450
Abdeckfolie 4×5 m|Farben & Lacke|Stück|1|299
Rasenmäher Benzin 46 cm|Garten|Stück|1|34900
Sperrholz Birke 12 mm|Holz|m²|1|3690
Maueranker verzinkt|Befestigung|Stück|10|125
Winkelschleifer 125 mm|Werkzeug|Stück|1|6990
Bewegungsmelder Aufputz|Elektro|Stück|1|2450
Heizkörper 600×1000|Sanitär|Stück|1|18790
Malerkrepp 50 m|Farben & Lacke|Rolle|1|420
Schubkarre 100 l|Garten|Stück|1|7450
Rhombusleiste Douglasie|Holz|Meter|1|489
Schlüsselschraube 10×100|Befestigung|Stück|25|110
Bügelsäge 300 mm|Werkzeug|Stück|1|1599
Mantelleitung NYM 3×1,5|Elektro|Meter|50|89
Dichtungsring-Sortiment|Sanitär|Packung|1|650
Spachtelmasse Fertig|Farben & Lacke|Eimer|1|1425
Gartenhäcksler 2500 W|Garten|Stück|1|189900
Konstruktionsvollholz|Holz|Meter|1|1130
Nagel-Sortiment|Befestigung|Packung|1|795
Zollstock 2 m|Werkzeug|Stück|1|650
Kabelbinder 200 mm|Elektro|Packung|100|399
Brausegarnitur Chrom|Sanitär|Satz|1|5490
Pinsel-Set 5-teilig|Farben & Lacke|Satz|1|1099
Pflanzkübel Terrakotta|Garten|Stück|1|2450
Rindenmulch 60 l|Garten|Sack|1|599
Winkelverbinder 90×90|Befestigung|Stück|20|95
Tischkreissäge 1800 W|Werkzeug|Stück|1|104900
Außenleuchte Edelstahl|Elektro|Stück|1|3995
Waschbecken 60 cm|Sanitär|Stück|1|6980
Fassadenfarbe 12,5 l|Farben & Lacke|Eimer|1|6950
Hochbeet Lärche 2×1 m|Garten|Stück|1|29900
Parkett Eiche geölt|Holz|m²|1|5490
Kettensäge 40 cm|Werkzeug|Stück|1|27900
Rauchmelder 10 Jahre|Elektro|Stück|1|1895
Schwimmteichfolie|Garten|m²|1|1290
Türdrücker-Garnitur|Befestigung|Satz|1|3450
Hobelbank Buche|Werkzeug|Stück|1|149500
Fußbodenheizung Set|Sanitär|Satz|1|245000
Lackspray Anthrazit|Farben & Lacke|Stück|6|899
Gewächshaus 3×2 m|Garten|Stück|1|129900
Fensterbank Marmor|Holz|Meter|1|8450
Erdungsschelle|Elektro|Stück|10|235
"""
def euro(cents):
    whole, rest = divmod(cents, 100)
    return "{:,}".format(whole).replace(",", ".") + ",%02d €" % rest
with open(sys.argv[1], "w", encoding="utf-8") as out:
    out.write("Artikelnr.;Bezeichnung;Kategorie;Einheit;VE;Preis netto\n")
    for number, line in enumerate(articles.splitlines()):
        name, category, unit, packing, cents = line.split("|")
        out.write("%d;%s;%s;%s;%s;%s\n" % (4101 + 7 * number, name, category, unit, packing, euro(int(cents))))
EOF
  # Fields: semicolons, double quotes, UTF-8, from line 1, standard cells, German numbers,
  # quoted fields not as text, special numbers (currency) detected.
  office_to_pdf "$work/Preisliste 2024.csv" "CSV:59,34,76,1,,1031,false,true"
  cp "$work/Preisliste 2024.pdf" "$pdf/spreadsheet-export.pdf"
  rm -rf "$work"
fi

# A German business letter: an invoice written as HTML (address block, „German quotes“,
# en dashes, euro amounts, a heading in a brand colour, a table of items) laid out by Writer.
if [ ! -s "$pdf/german-invoice.pdf" ]; then
  work=$(mktemp -d)
  cat >"$work/german-invoice.html" <<'EOF'
<!DOCTYPE html>
<html lang="de"><head><meta charset="utf-8"><title>Rechnung 2024-0317</title>
<style>
body { font-family: 'Liberation Sans'; font-size: 10pt; }
h1 { font-family: 'Liberation Sans'; font-size: 18pt; color: #1f4e79; }
h2 { font-family: 'Liberation Sans'; font-size: 11pt; color: #1f4e79; }
.small { font-size: 7pt; color: #555555; }
th { background-color: #1f4e79; color: #ffffff; }
</style></head>
<body>
<p align="right"><font color="#1f4e79" size="5"><b>Holzwerk Brandt</b></font><br>
Tischlerei &amp; Innenausbau seit 1987</p>
<p class="small">Holzwerk Brandt GmbH · Lindenstraße 12 · 79098 Freiburg im Breisgau</p>
<p>Gärtnerei Sonnenhügel<br>
Frau Jutta Müller<br>
Schönbergstraße 7<br>
79100 Freiburg im Breisgau</p>
<table width="100%" cellpadding="2"><tr>
<td>Kundennummer: K-20417<br>Ihr Zeichen: JM/ök<br>Ansprechpartner: Herr Jörg Weiß</td>
<td align="right">Rechnungsnummer: 2024-0317<br>Rechnungsdatum: 14.03.2024<br>Leistungszeitraum: 04.03.–08.03.2024</td>
</tr></table>
<h1>Rechnung Nr. 2024-0317</h1>
<p>Sehr geehrte Frau Müller,</p>
<p>vielen Dank für Ihren Auftrag „Verkaufsraum Süd“ vom 19. Februar 2024. Für die Lieferung und
Montage der Regalanlage und des Kassentresens berechnen wir Ihnen wie vereinbart:</p>
<table border="1" cellspacing="0" cellpadding="4" width="100%">
<tr><th>Pos.</th><th>Menge</th><th>Einheit</th><th>Bezeichnung</th><th>Einzelpreis</th><th>Gesamtpreis</th></tr>
<tr><td>1</td><td align="right">6</td><td>Stück</td><td>Wandregal Eiche massiv, 200 × 90 cm, geölt</td><td align="right">485,00 €</td><td align="right">2.910,00 €</td></tr>
<tr><td>2</td><td align="right">1</td><td>Stück</td><td>Kassentresen mit Schubladenblock, Front in Lärche</td><td align="right">1.890,50 €</td><td align="right">1.890,50 €</td></tr>
<tr><td>3</td><td align="right">12</td><td>Meter</td><td>Pflanzbank „Gewächshaus“, Douglasie unbehandelt</td><td align="right">64,20 €</td><td align="right">770,40 €</td></tr>
<tr><td>4</td><td align="right">24</td><td>Stück</td><td>Präsentationskiste 60 × 40 cm</td><td align="right">18,75 €</td><td align="right">450,00 €</td></tr>
<tr><td>5</td><td align="right">16,5</td><td>Std.</td><td>Montage vor Ort (2 Monteure), Mo.–Mi.</td><td align="right">58,00 €</td><td align="right">957,00 €</td></tr>
<tr><td>6</td><td align="right">1</td><td>psch.</td><td>Anlieferung und Entsorgung der Verpackung</td><td align="right">95,00 €</td><td align="right">95,00 €</td></tr>
<tr><td colspan="5" align="right">Nettobetrag</td><td align="right">7.072,90 €</td></tr>
<tr><td colspan="5" align="right">zzgl. 19 % Umsatzsteuer</td><td align="right">1.343,85 €</td></tr>
<tr><td colspan="5" align="right"><b>Rechnungsbetrag</b></td><td align="right"><b>8.416,75 €</b></td></tr>
</table>
<h2>Zahlungsbedingungen</h2>
<p>Bitte überweisen Sie den Rechnungsbetrag innerhalb von 14 Tagen – also bis zum 28.03.2024 – ohne
Abzug auf das unten genannte Konto. Bei Zahlung innerhalb von 7 Tagen gewähren wir 2 % Skonto
(168,34 €). Die gelieferte Ware bleibt bis zur vollständigen Bezahlung unser Eigentum.</p>
<p>Für die Nachbesserung an Pos. 1–3 (Kantenschutz) melden wir uns in den Kalenderwochen 13–14;
die Arbeiten dauern erfahrungsgemäß 1–3 Stunden und sind für Sie kostenfrei. Unsere Werkstatt
erreichen Sie Mo.–Fr. von 7:30–16:30 Uhr unter 0761 / 45 87 20.</p>
<p>Mit freundlichen Grüßen</p>
<p>Holzwerk Brandt GmbH<br><br>i. A. Jörg Weiß</p>
<p class="small">Geschäftsführer: Ulrich Brandt · Amtsgericht Freiburg HRB 704213 · USt-IdNr. DE 812 345 678<br>
Sparkasse Freiburg-Nördlicher Breisgau · IBAN DE12 6805 0101 0012 3456 78 · BIC FRSPDE66XXX</p>
</body></html>
EOF
  office_to_pdf "$work/german-invoice.html" "HTML (StarWriter)"
  cp "$work/german-invoice.pdf" "$pdf/"
  rm -rf "$work"
fi

# Hebrew, right to left without vowel points, with numbers, times and a Latin address in the
# lines: a club's letter written as HTML and laid out by Writer.
if [ ! -s "$pdf/hebrew-letter.pdf" ]; then
  work=$(mktemp -d)
  cat >"$work/hebrew-letter.html" <<'EOF'
<!DOCTYPE html>
<html lang="he" dir="rtl"><head><meta charset="utf-8"><title>הזמנה לאסיפה השנתית</title>
<style>body { font-family: 'DejaVu Sans'; font-size: 11pt; } h1 { font-size: 16pt; }</style></head>
<body dir="rtl">
<p>אגודת ידידי הספרייה העירונית<br>רחוב הנביאים 24, חיפה</p>
<p>חיפה, 20 בפברואר 2024</p>
<h1>הזמנה לאסיפה השנתית</h1>
<p>לחברות ולחברי האגודה שלום רב,</p>
<p>אנו שמחים להזמין אתכם לאסיפה השנתית של האגודה, שתתקיים ביום שלישי, 12 במרץ 2024, בשעה 18:30
באולם הגדול של בית העם. הכניסה חופשית לכל חברי האגודה ובני משפחותיהם.</p>
<p>בתוכנית: דברי פתיחה של יושבת הראש, סקירה של פעילות השנה שעברה, הצגת התקציב לשנה הבאה ובחירת
חברי הוועד החדש. לאחר האסיפה יוגש כיבוד קל, ותתקיים הרצאה קצרה על תולדות הספרייה מאז נוסדה
בשנת 1934.</p>
<p>השנה הוספנו לספרייה יותר מ־1,200 ספרים חדשים, ובהם ספרי ילדים, ספרי עיון ורומנים בעברית, בערבית
ובאנגלית. כמו כן פתחנו חדר קריאה שקט בקומה השנייה, הפתוח בימים א׳–ה׳ בין השעות 9:00 ל־19:00,
והרחבנו את אוסף העיתונים הישנים שנסרקו ונגישים כעת גם באתר האינטרנט של הספרייה.</p>
<p>דמי החבר לשנה הבאה יישארו 120 ש״ח, ולסטודנטים ולגמלאים 60 ש״ח בלבד. את התשלום אפשר להסדיר
בדלפק ההשאלה או בהעברה בנקאית.</p>
<p>נשמח אם תאשרו את השתתפותכם עד יום חמישי, 7 במרץ, בטלפון 04-8123456 או בדואר האלקטרוני
library@example.org.</p>
<p>בברכה,<br>רות כהן<br>מזכירת האגודה</p>
</body></html>
EOF
  office_to_pdf "$work/hebrew-letter.html" "HTML (StarWriter)"
  cp "$work/hebrew-letter.pdf" "$pdf/"
  rm -rf "$work"
fi

# A German business letter after DIN 5008 on two pages: letterhead, return address above the
# address field, an information block in a frame beside it, subject, and a running foot of
# page number and sender's details (address, register, bank) in 7 points on every page, as
# Writer lays out a page footer.
if [ ! -s "$pdf/letter-din.pdf" ]; then
  work=$(mktemp -d)
  { flat_document text; cat <<'EOF'
<office:font-face-decls>
 <style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'" style:font-family-generic="swiss" style:font-pitch="variable"/>
</office:font-face-decls>
<office:styles>
 <style:default-style style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0cm" fo:line-height="110%"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="11pt" fo:language="de" fo:country="DE" fo:hyphenate="false"/>
 </style:default-style>
 <style:style style:name="Standard" style:family="paragraph"/>
 <style:style style:name="Body" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0.2cm" fo:text-align="justify"/>
 </style:style>
 <style:style style:name="Sender" style:family="paragraph">
  <style:text-properties fo:font-size="7pt" style:text-underline-style="solid" style:text-underline-width="auto" style:text-underline-color="font-color"/>
 </style:style>
 <style:style style:name="Subject" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0.85cm"/>
  <style:text-properties fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="Footer" style:family="paragraph">
  <style:paragraph-properties fo:line-height="100%"/>
  <style:text-properties fo:font-size="7pt" fo:color="#444444"/>
 </style:style>
 <style:style style:name="PageNumber" style:family="paragraph">
  <style:paragraph-properties fo:text-align="end" fo:margin-bottom="0.2cm"/>
  <style:text-properties fo:font-size="9pt"/>
 </style:style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="A4">
  <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="1.5cm" fo:margin-bottom="0.8cm" fo:margin-left="2.5cm" fo:margin-right="2cm"/>
  <style:footer-style><style:header-footer-properties fo:min-height="0cm" fo:margin-top="0.6cm"/></style:footer-style>
 </style:page-layout>
 <style:style style:name="Letterhead" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:text-align="end" fo:margin-bottom="1.6cm"/>
  <style:text-properties fo:font-size="16pt" fo:font-weight="bold" fo:color="#2e5e3e"/>
 </style:style>
 <style:style style:name="AddressEnd" style:family="paragraph" style:parent-style-name="Standard">
  <style:paragraph-properties fo:margin-bottom="3cm"/>
 </style:style>
 <style:style style:name="InfoBlock" style:family="paragraph">
  <style:paragraph-properties fo:line-height="100%">
   <style:tab-stops><style:tab-stop style:position="3.4cm"/></style:tab-stops>
  </style:paragraph-properties>
  <style:text-properties fo:font-size="9pt"/>
 </style:style>
 <style:style style:name="InfoBox" style:family="graphic" style:parent-style-name="Frame">
  <style:graphic-properties style:wrap="run-through" style:vertical-pos="from-top" style:vertical-rel="page" style:horizontal-pos="from-left" style:horizontal-rel="page" fo:border="none" fo:padding="0cm" draw:fill="none"/>
 </style:style>
 <style:style style:name="FootTable" style:family="table">
  <style:table-properties style:width="16.5cm" table:align="left" fo:border-top="0.5pt solid #2e5e3e"/>
 </style:style>
 <style:style style:name="FootWide" style:family="table-column"><style:table-column-properties style:column-width="6.2cm"/></style:style>
 <style:style style:name="FootMiddle" style:family="table-column"><style:table-column-properties style:column-width="5.3cm"/></style:style>
 <style:style style:name="FootNarrow" style:family="table-column"><style:table-column-properties style:column-width="5cm"/></style:style>
 <style:style style:name="FootCell" style:family="table-cell">
  <style:table-cell-properties fo:padding-top="0.1cm" fo:border="none"/>
 </style:style>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Standard" style:page-layout-name="A4">
  <style:footer>
   <text:p text:style-name="PageNumber">Seite <text:page-number text:select-page="current">1</text:page-number> von <text:page-count>2</text:page-count></text:p>
   <table:table table:name="Bank" table:style-name="FootTable">
    <table:table-column table:style-name="FootWide"/><table:table-column table:style-name="FootMiddle"/><table:table-column table:style-name="FootNarrow"/>
    <table:table-row>
     <table:table-cell table:style-name="FootCell"><text:p text:style-name="Footer">Hausverwaltung Kranich GmbH</text:p><text:p text:style-name="Footer">Am Mühlbach 3 · 93047 Regensburg</text:p><text:p text:style-name="Footer">Telefon 0941 5566-0 · info@kranich-hv.example</text:p></table:table-cell>
     <table:table-cell table:style-name="FootCell"><text:p text:style-name="Footer">Geschäftsführerin: Dr. Sabine Kranich</text:p><text:p text:style-name="Footer">Amtsgericht Regensburg HRB 12345</text:p><text:p text:style-name="Footer">USt-IdNr. DE 298 765 432</text:p></table:table-cell>
     <table:table-cell table:style-name="FootCell"><text:p text:style-name="Footer">Sparkasse Regensburg</text:p><text:p text:style-name="Footer">IBAN DE89 7505 0000 0026 1234 56</text:p><text:p text:style-name="Footer">BIC BYLADEM1RBG</text:p></table:table-cell>
    </table:table-row>
   </table:table>
  </style:footer>
 </style:master-page>
</office:master-styles>
<office:body><office:text>
<text:p text:style-name="Letterhead"><draw:frame draw:style-name="InfoBox" draw:name="InfoBlock" text:anchor-type="page" text:anchor-page-number="1" svg:x="12.5cm" svg:y="5cm" svg:width="7.5cm"><draw:text-box fo:min-height="3.6cm">
<text:p text:style-name="InfoBlock">Ihr Zeichen:<text:tab/>–</text:p>
<text:p text:style-name="InfoBlock">Ihre Nachricht vom:<text:tab/>02.04.2024</text:p>
<text:p text:style-name="InfoBlock">Unser Zeichen:<text:tab/>SK/mw 24-117</text:p>
<text:p text:style-name="InfoBlock">Name:<text:tab/>Martina Wenzl</text:p>
<text:p text:style-name="InfoBlock">Telefon:<text:tab/>0941 5566-23</text:p>
<text:p text:style-name="InfoBlock">Telefax:<text:tab/>0941 5566-99</text:p>
<text:p text:style-name="InfoBlock">E-Mail:<text:tab/>wenzl@kranich-hv.example</text:p>
<text:p text:style-name="InfoBlock"/>
<text:p text:style-name="InfoBlock">Datum:<text:tab/>15.04.2024</text:p>
</draw:text-box></draw:frame>Hausverwaltung Kranich</text:p>
<text:p text:style-name="Sender">Hausverwaltung Kranich GmbH · Am Mühlbach 3 · 93047 Regensburg</text:p>
<text:p text:style-name="Standard"/>
<text:p text:style-name="Standard">Herrn</text:p>
<text:p text:style-name="Standard">Konrad Oberpriller</text:p>
<text:p text:style-name="Standard">Keplerstraße 18, 2. OG links</text:p>
<text:p text:style-name="AddressEnd">93047 Regensburg</text:p>
<text:p text:style-name="Subject">Ankündigung von Modernisierungsmaßnahmen gemäß § 555c BGB – Wohnanlage Keplerstraße 14–18</text:p>
<text:p text:style-name="Body">Sehr geehrter Herr Oberpriller,</text:p>
<text:p text:style-name="Body">als Verwalterin der Wohnanlage Keplerstraße 14–18 kündigen wir Ihnen im Auftrag der Eigentümerin, der Familie Haslbeck, die folgenden Modernisierungsmaßnahmen an. Die Arbeiten dienen vor allem der Einsparung von Energie und damit auch der Senkung Ihrer Heizkosten; zugleich wird die über dreißig Jahre alte Heizungsanlage ersetzt, für die es keine Ersatzteile mehr gibt.</text:p>
<text:p text:style-name="Body">Geplant sind im Einzelnen:</text:p>
<text:p text:style-name="Body">1. Austausch des Gas-Heizkessels im Keller gegen eine Luft-Wasser-Wärmepumpe mit einem Pufferspeicher von 1.500 Litern und einem Gas-Brennwertgerät für die Spitzenlast;</text:p>
<text:p text:style-name="Body">2. hydraulischer Abgleich der gesamten Anlage und Einbau neuer, voreinstellbarer Thermostatventile an allen Heizkörpern Ihrer Wohnung (insgesamt sechs Stück);</text:p>
<text:p text:style-name="Body">3. Dämmung der obersten Geschossdecke mit 24 cm Mineralwolle sowie der Kellerdecke mit 12 cm Holzfaserplatten;</text:p>
<text:p text:style-name="Body">4. Erneuerung der Fenster im Treppenhaus durch dreifach verglaste Kunststofffenster.</text:p>
<text:p text:style-name="Body">Die Arbeiten beginnen voraussichtlich am Montag, dem 15. Juli 2024, und dauern nach Auskunft der beauftragten Firma Heizungsbau Gruber &amp; Söhne etwa neun Wochen. In Ihrer Wohnung selbst wird nur an zwei Tagen gearbeitet: für den Tausch der Thermostatventile und für den Abgleich der Heizkörper. Die genauen Termine teilen wir Ihnen spätestens zwei Wochen vorher schriftlich mit. Während der Umstellung der Heizung kann es an höchstens drei Tagen zu Unterbrechungen der Warmwasserversorgung kommen; wir werden diese Tage im Treppenhaus aushängen.</text:p>
<text:p text:style-name="Body">Die Kosten der Maßnahmen belaufen sich nach dem vorliegenden Angebot auf insgesamt 186.400,00 €. Davon entfallen 41.250,00 € auf ohnehin fällige Instandhaltung (den Ersatz des alten Kessels), die nicht auf die Miete umgelegt werden. Von den verbleibenden Kosten werden die zu erwartenden öffentlichen Fördermittel in Höhe von 52.700,00 € abgezogen. Der auf Ihre Wohnung entfallende Anteil wird nach der Wohnfläche berechnet; bei 78,4 m² von insgesamt 1.412,6 m² ergibt sich ein Anteil von 5,55 %.</text:p>
<text:p text:style-name="Body">Nach Abschluss der Arbeiten erhöht sich Ihre monatliche Nettokaltmiete daher voraussichtlich um 31,46 €, also von derzeit 742,00 € auf 773,46 €. Die Erhöhung ist nach § 559 Abs. 3a BGB auf höchstens 2,00 € je Quadratmeter innerhalb von sechs Jahren begrenzt; dieser Betrag wird bei Ihnen nicht erreicht. Gleichzeitig rechnet der Energieberater, Herr Dipl.-Ing. Tobias Reindl, mit einer Senkung des Heizenergiebedarfs um etwa 38 %. Bei den derzeitigen Preisen entspricht das für Ihre Wohnung einer Ersparnis von rund 45,00 € im Monat, die Ihnen über die jährliche Heizkostenabrechnung zugutekommt.</text:p>
<text:p text:style-name="Body">Sie haben nach § 555d Abs. 2 BGB das Recht, bis zum Ablauf des Monats, der auf den Zugang dieser Ankündigung folgt, also bis zum 31. Mai 2024, in Textform Umstände mitzuteilen, die für Sie eine Härte bedeuten würden. Härtegründe, die Sie erst nach dieser Frist mitteilen, können wir nur noch berücksichtigen, wenn Sie ohne Ihr Verschulden an der rechtzeitigen Mitteilung gehindert waren.</text:p>
<text:p text:style-name="Body">Außerdem steht Ihnen nach § 555e BGB ein Sonderkündigungsrecht zu: Sie können das Mietverhältnis bis zum Ablauf des Monats, der auf den Zugang dieser Ankündigung folgt, außerordentlich zum Ablauf des darauffolgenden Monats kündigen. Wir würden uns allerdings sehr freuen, wenn Sie der Wohnanlage auch weiterhin verbunden bleiben.</text:p>
<text:p text:style-name="Body">Für Fragen zu den Arbeiten und zum Zeitplan veranstalten wir am Donnerstag, dem 16. Mai 2024, um 18:30 Uhr eine Mieterversammlung im Gemeinschaftsraum des Hauses Nr. 14. Dort stellen die Firma Gruber und Herr Reindl die Maßnahmen vor und beantworten Ihre Fragen. Selbstverständlich können Sie sich auch jederzeit direkt an Frau Wenzl wenden, telefonisch oder per E-Mail; ihre Sprechzeiten sind montags bis donnerstags von 9:00 bis 12:00 Uhr.</text:p>
<text:p text:style-name="Body">Wir bitten um Ihr Verständnis für die mit den Arbeiten verbundenen Unannehmlichkeiten und bedanken uns schon jetzt für Ihre Geduld.</text:p>
<text:p text:style-name="Body">Mit freundlichen Grüßen</text:p>
<text:p text:style-name="Standard">Hausverwaltung Kranich GmbH</text:p>
<text:p text:style-name="Standard"/>
<text:p text:style-name="Standard"/>
<text:p text:style-name="Standard">i. A. Martina Wenzl</text:p>
<text:p text:style-name="Standard">Objektbetreuung</text:p>
<text:p text:style-name="Standard"/>
<text:p text:style-name="InfoBlock">Anlagen: Kostenaufstellung, Energieberatungsbericht (Auszug), Bauzeitenplan</text:p>
</office:text></office:body>
</office:document>
EOF
  } >"$work/letter-din.fodt"
  office_to_pdf "$work/letter-din.fodt"
  cp "$work/letter-din.pdf" "$pdf/"
  rm -rf "$work"
fi

# A newsletter of two pages: a masthead across the page, then articles in a section of two
# columns (headings, justified hyphenated text, a shaded box of dates) under a running head
# and above a running foot with the page number.
if [ ! -s "$pdf/newsletter-columns.pdf" ]; then
  work=$(mktemp -d)
  { flat_document text; cat <<'EOF'
<office:font-face-decls>
 <style:font-face style:name="Liberation Serif" svg:font-family="'Liberation Serif'" style:font-family-generic="roman" style:font-pitch="variable"/>
 <style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'" style:font-family-generic="swiss" style:font-pitch="variable"/>
</office:font-face-decls>
<office:styles>
 <style:default-style style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0.2cm"/>
  <style:text-properties style:font-name="Liberation Serif" fo:font-size="10.5pt" fo:language="en" fo:country="GB" fo:hyphenate="true"/>
 </style:default-style>
 <style:style style:name="Standard" style:family="paragraph"/>
 <style:style style:name="Body" style:family="paragraph">
  <style:paragraph-properties fo:text-align="justify"/>
 </style:style>
 <style:style style:name="Masthead" style:family="paragraph">
  <style:paragraph-properties fo:text-align="center" fo:margin-bottom="0cm" fo:padding="0.15cm" fo:background-color="#35602a"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="30pt" fo:font-weight="bold" fo:color="#ffffff"/>
 </style:style>
 <style:style style:name="Issue" style:family="paragraph">
  <style:paragraph-properties fo:text-align="center" fo:margin-top="0.1cm" fo:margin-bottom="0.5cm" fo:border-bottom="1.5pt solid #35602a" fo:padding-bottom="0.1cm"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="10pt" fo:font-style="italic"/>
 </style:style>
 <style:style style:name="Heading" style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0.3cm" fo:margin-bottom="0.15cm" fo:keep-with-next="always"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="13pt" fo:font-weight="bold" fo:color="#35602a"/>
 </style:style>
 <style:style style:name="Box" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0cm" fo:background-color="#e6efdc" fo:padding="0.1cm" fo:border="0.5pt solid #35602a">
   <style:tab-stops><style:tab-stop style:position="2.2cm"/></style:tab-stops>
  </style:paragraph-properties>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="9pt"/>
 </style:style>
 <style:style style:name="Running" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0cm">
   <style:tab-stops><style:tab-stop style:position="17.4cm" style:type="right"/></style:tab-stops>
  </style:paragraph-properties>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="8pt" fo:color="#35602a"/>
 </style:style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="A4">
  <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="1.2cm" fo:margin-bottom="1.2cm" fo:margin-left="1.8cm" fo:margin-right="1.8cm"/>
  <style:header-style><style:header-footer-properties fo:min-height="0cm" fo:margin-bottom="0.5cm" fo:border-bottom="0.5pt solid #35602a" fo:padding-bottom="0.1cm"/></style:header-style>
  <style:footer-style><style:header-footer-properties fo:min-height="0cm" fo:margin-top="0.5cm" fo:border-top="0.5pt solid #35602a" fo:padding-top="0.1cm"/></style:footer-style>
 </style:page-layout>
 <style:style style:name="Columns" style:family="section">
  <style:section-properties text:dont-balance-text-columns="false">
   <style:columns fo:column-count="2" fo:column-gap="0.7cm"><style:column style:rel-width="4819*" fo:start-indent="0cm" fo:end-indent="0.35cm"/><style:column style:rel-width="4819*" fo:start-indent="0.35cm" fo:end-indent="0cm"/></style:columns>
  </style:section-properties>
 </style:style>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Standard" style:page-layout-name="A4">
  <style:header><text:p text:style-name="Running">Riverside Allotment Society<text:tab/>The Riverside Grower · Issue 27 · Spring 2024</text:p></style:header>
  <style:footer><text:p text:style-name="Running">Newsletter of the Riverside Allotment Society, Mill Lane, Ashby · riverside-allotments.example<text:tab/>Page <text:page-number text:select-page="current">1</text:page-number> of <text:page-count>2</text:page-count></text:p></style:footer>
 </style:master-page>
</office:master-styles>
<office:body><office:text>
<text:p text:style-name="Masthead">The Riverside Grower</text:p>
<text:p text:style-name="Issue">Issue 27 · Spring 2024 · Free to members and their neighbours</text:p>
<text:section text:style-name="Columns" text:name="Articles">
<text:p text:style-name="Heading">A word from the chair</text:p>
<text:p text:style-name="Body">What a winter. The river came over the bottom path twice in January, the shed roof on plot 14 ended up in the hedge, and for most of February the site was more pond than garden. Thank you to everyone who turned out with spades and sandbags, and to the twelve volunteers who spent a wet Saturday clearing the ditch along Mill Lane. Without them the lower plots would still be under water.</text:p>
<text:p text:style-name="Body">Spring is here all the same. The blackthorn is out along the fence, the first early potatoes are chitting on a good many windowsills, and the waiting list has never been shorter: we welcomed nine new plot holders this year, several of them families with young children. Please say hello when you see an unfamiliar face at the gate, and show them where the tap and the toilets are. Most of us remember how bewildering the first season can be.</text:p>
<text:p text:style-name="Body">This issue has news of the new standpipes, a reminder about plot inspections, the dates of the seed swap and the summer show, and a recipe for the rhubarb that is about to take over half the site.</text:p>
<text:p text:style-name="Heading">Water: new standpipes at last</text:p>
<text:p text:style-name="Body">After three years of asking, the council has agreed to pay for four new standpipes, one at the end of each main path. The contractors expect to start in the second week of April and to finish before the end of the month. While they work, the water will be turned off at the mains on two weekdays; we will put notices on the gate and on the noticeboard by the shop at least a week ahead.</text:p>
<text:p text:style-name="Body">The old tap by the shop will stay, but please do not leave hoses running from it. Our water bill rose by almost a third last year, and the committee would rather spend that money on paths and tools than on sprinklers left on overnight. Water butts are the cheapest way to save water and money alike: the society still has twenty recycled 200-litre drums for sale at £8 each, with a tap fitted, from the shop on Sunday mornings.</text:p>
<text:p text:style-name="Heading">What to sow now</text:p>
<text:p text:style-name="Body">The soil on the lower half of the site is still cold and wet, so be patient there. Broad beans, peas, onion sets and shallots can go in as soon as the ground can be worked without sticking to your boots. Early potatoes can follow at the start of April, with fleece at hand for frosty nights. On the upper plots, where the ground drains faster, parsnips and early carrots can be sown under cloches from the middle of March.</text:p>
<text:p text:style-name="Body">Indoors, this is the time to start tomatoes, peppers and aubergines on a warm windowsill, and leeks, celeriac and early brassicas in a cold frame. Sweet peas sown in autumn should be pinched out once they have three or four pairs of leaves. Do not be tempted to sow French beans, courgettes or squash until late April: they sulk in the cold and rarely catch up with those sown a few weeks later.</text:p>
<text:p text:style-name="Body">Finally, a plea from the compost team: please keep perennial weeds, diseased plants and anything woody out of the communal bays. Couch grass and bindweed survive in a cool heap, and the blight we all suffered last August can overwinter in tomato and potato leaves.</text:p>
<text:p text:style-name="Heading">Plot inspections</text:p>
<text:p text:style-name="Body">The committee will walk the site on the first Sunday of May, July and September. We look for plots where at least three quarters of the ground is cultivated or clearly being prepared, paths that are kept clear, and no rubbish or glass left lying about. If illness, work or family keep you from your plot for a while, tell the secretary before the inspection: we would much rather help with a work party than send a warning letter.</text:p>
<text:p text:style-name="Heading">The seed swap</text:p>
<text:p text:style-name="Body">Our seed swap returns to the village hall on Saturday 16 March, from ten until one. Bring seeds you have saved or packets you will not use, labelled with the variety and the year, and take home something new. Last year more than eighty varieties changed hands, among them a climbing bean that a member’s grandfather brought from Lancashire in the 1950s. Tea, coffee and cakes will be served by the Brownies in aid of their summer camp.</text:p>
<text:p text:style-name="Heading">Dates for your diary</text:p>
<text:p text:style-name="Box">16 March<text:tab/>Seed swap, village hall, 10:00–13:00</text:p>
<text:p text:style-name="Box">6 April<text:tab/>Work party: paths and ditch, 9:30</text:p>
<text:p text:style-name="Box">5 May<text:tab/>First plot inspection</text:p>
<text:p text:style-name="Box">18 May<text:tab/>Plant sale at the gate, 10:00–12:00</text:p>
<text:p text:style-name="Box">22 June<text:tab/>Open day and barbecue</text:p>
<text:p text:style-name="Box">7 September<text:tab/>Summer show and auction</text:p>
<text:p text:style-name="Heading">Recipe: rhubarb and ginger crumble</text:p>
<text:p text:style-name="Body">Cut 600 g of rhubarb into short lengths and put it in a baking dish with 75 g of caster sugar, a tablespoon of chopped stem ginger and the juice of half an orange. For the crumble, rub 100 g of cold butter into 175 g of plain flour until it looks like breadcrumbs, then stir in 75 g of demerara sugar and a handful of oats. Scatter it over the fruit without pressing it down and bake at 190 °C for thirty-five to forty minutes, until the top is golden and the juice bubbles up at the edges. Serve with custard, naturally.</text:p>
<text:p text:style-name="Heading">Bees on the site</text:p>
<text:p text:style-name="Body">The two hives behind the shop came through the winter in good heart, and our beekeeper, Tom Hadley, expects the first swarms in May. If you see a cluster of bees hanging from a branch or a fence post, do not try to move it: ring Tom on the number pinned to the noticeboard and he will collect it, usually within the hour. Swarming bees are full of honey and rarely sting, but please keep children and dogs away until he arrives.</text:p>
<text:p text:style-name="Body">The bees repay us many times over in pollinated beans, fruit and squash. You can help them by leaving a corner of your plot to clover and dandelions, by growing a few flowers among the vegetables, and above all by not spraying insecticides when plants are in flower. Honey from last summer is on sale in the shop at £6 a jar while it lasts.</text:p>
<text:p text:style-name="Heading">A member writes</text:p>
<text:p text:style-name="Body">“When I took on plot 40 two years ago it was a sea of brambles with a rusty bath in the middle. The first spring I did nothing but dig, and I nearly gave up more than once. What kept me going was the people: someone lent me a mattock, someone else gave me a bucket of leek seedlings, and an old hand on the next plot showed me how to build a proper compost heap out of pallets. Last year I grew more courgettes than my family could face and won a third prize for my onions. The bath is still there, but now it is a pond, full of frogs that eat my slugs. If you are new and feeling overwhelmed, start small, cover what you cannot dig, and ask for help. Everyone here was new once.” — Priya, plot 40</text:p>
<text:p text:style-name="Heading">Looking after the shared tools</text:p>
<text:p text:style-name="Body">The tool store now holds two wheelbarrows, a rotavator, a strimmer, six forks and spades, a set of loppers and the long-handled edging shears that everyone borrows and nobody returns. A sign-out sheet hangs inside the door. Please write your name and plot number when you take something, clean it before you bring it back, and tell the shop if anything is broken; a blunt blade or a flat tyre reported early costs pennies, while one discovered by the next person costs a morning.</text:p>
<text:p text:style-name="Body">We are also looking for two or three members willing to look after the rotavator between them: checking the oil, sharpening the tines once a season and showing new users how to start it safely. No experience is needed, as the supplier runs a short course in April. Ask at the shop if you would like to help.</text:p>
<text:p text:style-name="Heading">Notices</text:p>
<text:p text:style-name="Body">The shop is open on Sunday mornings from nine until eleven, selling compost, manure, canes, netting and seed potatoes at cost. The rotavator can be booked through the secretary for £5 a day. Lost: a green-handled hand fork with the initials J. P. burnt into the handle, last seen near plot 31. Found: one child’s wellington, size 9, now hanging by the shop door. The committee meets on the last Tuesday of each month at the Plough; members are welcome to attend.</text:p>
<text:p text:style-name="Body">Contributions for the summer issue, whether articles, tips, photographs or complaints, are welcome by 31 May. Leave them in the box by the shop or send them to the editor, Margaret Ellis, at plot 22.</text:p>
</text:section>
</office:text></office:body>
</office:document>
EOF
  } >"$work/newsletter-columns.fodt"
  office_to_pdf "$work/newsletter-columns.fodt"
  cp "$work/newsletter-columns.pdf" "$pdf/"
  rm -rf "$work"
fi

# A program listing in a fixed-pitch font: a COBOL report program with sequence numbers and
# the data division's clauses aligned in columns, set by Writer from HTML over two pages.
if [ ! -s "$pdf/program-listing.pdf" ]; then
  work=$(mktemp -d)
  { cat <<'EOF'
<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>INVRPT.cbl</title>
<style>
body { font-family: 'Liberation Sans'; font-size: 10pt; }
h1 { font-size: 13pt; }
pre { font-family: 'Liberation Mono'; font-size: 8.5pt; }
</style></head>
<body>
<h1>Listing 7 – INVRPT.cbl, the monthly stock valuation report</h1>
<p>Sequence numbers in columns 1–6, comments marked in column 7; the data division’s PICTURE
clauses are aligned in column 46, its VALUE clauses in column 61.</p>
<pre>
EOF
    # Columns 1–6 take the sequence numbers; the lines below start at column 7, the indicator.
    awk '{ printf "%06d%s\n", NR * 10, $0 }' <<'EOF' | sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g'
 IDENTIFICATION DIVISION.
 PROGRAM-ID.    INVRPT.
 AUTHOR.        R. OKONKWO.
 DATE-WRITTEN.  1994-03-11.
*----------------------------------------------------------------
* MONTHLY STOCK VALUATION: READS THE ITEM MASTER, PRICES EACH
* ITEM AT AVERAGE COST AND PRINTS ONE LINE PER ITEM WITH TOTALS
* PER WAREHOUSE AND A GRAND TOTAL.
*----------------------------------------------------------------
 ENVIRONMENT DIVISION.
 INPUT-OUTPUT SECTION.
 FILE-CONTROL.
     SELECT ITEM-MASTER  ASSIGN TO ITEMMAST
                         ORGANIZATION IS INDEXED
                         ACCESS MODE  IS SEQUENTIAL
                         RECORD KEY   IS IM-KEY
                         FILE STATUS  IS WS-IM-STATUS.
     SELECT REPORT-FILE  ASSIGN TO STOCKRPT.
 DATA DIVISION.
 FILE SECTION.
 FD  ITEM-MASTER.
 01  IM-RECORD.
     05  IM-KEY.
         10  IM-WAREHOUSE              PIC X(3).
         10  IM-ITEM-NO                PIC 9(7).
     05  IM-DESCRIPTION                PIC X(30).
     05  IM-UNIT                       PIC X(4).
     05  IM-QTY-ON-HAND                PIC S9(7)      COMP-3.
     05  IM-AVG-COST                   PIC S9(5)V9(4) COMP-3.
     05  IM-LAST-RECEIPT               PIC 9(8).
     05  FILLER                        PIC X(20).
 FD  REPORT-FILE.
 01  RP-LINE                           PIC X(132).
 WORKING-STORAGE SECTION.
 01  WS-IM-STATUS                      PIC XX.
     88  IM-OK                                    VALUE '00'.
     88  IM-END                                   VALUE '10'.
 01  WS-COUNTERS.
     05  WS-LINES-ON-PAGE              PIC 99         VALUE 99.
     05  WS-PAGE-NO                    PIC 9(4)       VALUE ZERO.
     05  WS-ITEMS-READ                 PIC 9(7)       VALUE ZERO.
 01  WS-TOTALS.
     05  WS-WAREHOUSE-VALUE            PIC S9(11)V99  VALUE ZERO.
     05  WS-GRAND-VALUE                PIC S9(13)V99  VALUE ZERO.
 01  WS-PREVIOUS-WAREHOUSE             PIC X(3)       VALUE SPACES.
 01  WS-ITEM-VALUE                     PIC S9(11)V99.
 01  HD-TITLE.
     05  FILLER                        PIC X(40)      VALUE SPACES.
     05  FILLER                        PIC X(30)
                                 VALUE 'MONTHLY STOCK VALUATION REPORT'.
     05  FILLER                        PIC X(50)      VALUE SPACES.
     05  FILLER                        PIC X(6)       VALUE 'PAGE: '.
     05  HD-PAGE-NO                    PIC ZZZ9.
 01  DT-ITEM.
     05  DT-WAREHOUSE                  PIC X(3).
     05  FILLER                        PIC X(2)       VALUE SPACES.
     05  DT-ITEM-NO                    PIC 9(7).
     05  FILLER                        PIC X(2)       VALUE SPACES.
     05  DT-DESCRIPTION                PIC X(30).
     05  DT-QTY                        PIC -Z,ZZZ,ZZ9.
     05  FILLER                        PIC X(2)       VALUE SPACES.
     05  DT-UNIT                       PIC X(4).
     05  DT-COST                       PIC ZZ,ZZ9.9999.
     05  DT-VALUE                      PIC -ZZ,ZZZ,ZZZ,ZZ9.99.
 01  TL-WAREHOUSE.
     05  FILLER                        PIC X(20)
                                 VALUE '   TOTAL WAREHOUSE '.
     05  TL-WAREHOUSE-ID               PIC X(3).
     05  FILLER                        PIC X(52)      VALUE SPACES.
     05  TL-VALUE                      PIC -ZZ,ZZZ,ZZZ,ZZ9.99.
 PROCEDURE DIVISION.
 0000-MAIN.
     OPEN INPUT  ITEM-MASTER
          OUTPUT REPORT-FILE
     PERFORM 1000-READ-ITEM
     PERFORM 2000-PRICE-ITEM UNTIL IM-END
     PERFORM 3000-WAREHOUSE-BREAK
     CLOSE ITEM-MASTER REPORT-FILE
     STOP RUN.
 1000-READ-ITEM.
     READ ITEM-MASTER NEXT RECORD
         AT END     SET IM-END TO TRUE
         NOT AT END ADD 1 TO WS-ITEMS-READ
     END-READ.
 2000-PRICE-ITEM.
     IF IM-WAREHOUSE NOT = WS-PREVIOUS-WAREHOUSE
        AND WS-PREVIOUS-WAREHOUSE NOT = SPACES
         PERFORM 3000-WAREHOUSE-BREAK
     END-IF
     MOVE IM-WAREHOUSE TO WS-PREVIOUS-WAREHOUSE
     COMPUTE WS-ITEM-VALUE ROUNDED =
             IM-QTY-ON-HAND * IM-AVG-COST
     ADD WS-ITEM-VALUE      TO WS-WAREHOUSE-VALUE
     MOVE IM-WAREHOUSE      TO DT-WAREHOUSE
     MOVE IM-ITEM-NO        TO DT-ITEM-NO
     MOVE IM-DESCRIPTION    TO DT-DESCRIPTION
     MOVE IM-QTY-ON-HAND    TO DT-QTY
     MOVE IM-UNIT           TO DT-UNIT
     MOVE IM-AVG-COST       TO DT-COST
     MOVE WS-ITEM-VALUE     TO DT-VALUE
     PERFORM 4000-PRINT-DETAIL
     PERFORM 1000-READ-ITEM.
 3000-WAREHOUSE-BREAK.
     MOVE WS-PREVIOUS-WAREHOUSE TO TL-WAREHOUSE-ID
     MOVE WS-WAREHOUSE-VALUE    TO TL-VALUE
     WRITE RP-LINE FROM TL-WAREHOUSE AFTER ADVANCING 2 LINES
     ADD WS-WAREHOUSE-VALUE     TO WS-GRAND-VALUE
     MOVE ZERO                  TO WS-WAREHOUSE-VALUE
     MOVE 99                    TO WS-LINES-ON-PAGE.
 4000-PRINT-DETAIL.
     IF WS-LINES-ON-PAGE > 55
         ADD 1 TO WS-PAGE-NO
         MOVE WS-PAGE-NO TO HD-PAGE-NO
         WRITE RP-LINE FROM HD-TITLE AFTER ADVANCING PAGE
         MOVE 2 TO WS-LINES-ON-PAGE
     END-IF
     WRITE RP-LINE FROM DT-ITEM AFTER ADVANCING 1 LINE
     ADD 1 TO WS-LINES-ON-PAGE.
EOF
    cat <<'EOF'
</pre>
</body></html>
EOF
  } >"$work/program-listing.html"
  office_to_pdf "$work/program-listing.html" "HTML (StarWriter)"
  cp "$work/program-listing.pdf" "$pdf/"
  rm -rf "$work"
fi

# A portrait report of three pages whose middle page is landscape the way pdflscape and some
# printer drivers make it: a portrait page whose content is drawn turned a quarter, with
# /Rotate 90 to stand it upright, holding a wide table of monthly figures. Writer lays out the
# page landscape; qpdf turns its content into a portrait page and rotates that back.
if [ ! -s "$pdf/landscape-inside.pdf" ]; then
  work=$(mktemp -d)
  { flat_document text; cat <<'EOF'
<office:font-face-decls>
 <style:font-face style:name="Liberation Serif" svg:font-family="'Liberation Serif'" style:font-family-generic="roman" style:font-pitch="variable"/>
 <style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'" style:font-family-generic="swiss" style:font-pitch="variable"/>
</office:font-face-decls>
<office:styles>
 <style:default-style style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0.25cm" fo:text-align="justify"/>
  <style:text-properties style:font-name="Liberation Serif" fo:font-size="11.5pt" fo:language="en" fo:country="GB"/>
 </style:default-style>
 <style:style style:name="Standard" style:family="paragraph"/>
 <style:style style:name="Title" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0.5cm" fo:text-align="start"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="20pt" fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="Heading" style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0.4cm" fo:margin-bottom="0.2cm" fo:text-align="start" fo:keep-with-next="always"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="13pt" fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="Cell" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0cm" fo:text-align="end"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="9pt"/>
 </style:style>
 <style:style style:name="CellName" style:family="paragraph" style:parent-style-name="Cell">
  <style:paragraph-properties fo:text-align="start"/>
 </style:style>
 <style:style style:name="CellHead" style:family="paragraph" style:parent-style-name="Cell">
  <style:text-properties fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="CellHeadName" style:family="paragraph" style:parent-style-name="CellHead">
  <style:paragraph-properties fo:text-align="start"/>
 </style:style>
 <style:style style:name="PageFoot" style:family="paragraph">
  <style:paragraph-properties fo:text-align="center" fo:margin-bottom="0cm"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="9pt"/>
 </style:style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="Portrait">
  <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" style:print-orientation="portrait" fo:margin-top="2cm" fo:margin-bottom="1.5cm" fo:margin-left="2.5cm" fo:margin-right="2.5cm"/>
  <style:footer-style><style:header-footer-properties fo:min-height="0cm" fo:margin-top="0.5cm"/></style:footer-style>
 </style:page-layout>
 <style:page-layout style:name="Wide">
  <style:page-layout-properties fo:page-width="29.7cm" fo:page-height="21cm" style:print-orientation="landscape" fo:margin-top="2cm" fo:margin-bottom="1.5cm" fo:margin-left="2cm" fo:margin-right="2cm"/>
  <style:footer-style><style:header-footer-properties fo:min-height="0cm" fo:margin-top="0.5cm"/></style:footer-style>
 </style:page-layout>
 <style:style style:name="ToLandscape" style:family="paragraph" style:parent-style-name="Heading" style:master-page-name="Landscape"/>
 <style:style style:name="ToPortrait" style:family="paragraph" style:parent-style-name="Heading" style:master-page-name="Standard"/>
 <style:style style:name="Figures" style:family="table">
  <style:table-properties style:width="25.7cm" table:align="margins"/>
 </style:style>
 <style:style style:name="Site" style:family="table-column"><style:table-column-properties style:column-width="4.1cm"/></style:style>
 <style:style style:name="Month" style:family="table-column"><style:table-column-properties style:column-width="1.5cm"/></style:style>
 <style:style style:name="Total" style:family="table-column"><style:table-column-properties style:column-width="3.6cm"/></style:style>
 <style:style style:name="Ruled" style:family="table-cell">
  <style:table-cell-properties fo:padding="0.08cm" fo:border-bottom="0.5pt solid #808080" fo:border-top="none" fo:border-left="none" fo:border-right="none"/>
 </style:style>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Standard" style:page-layout-name="Portrait">
  <style:footer><text:p text:style-name="PageFoot">Northfield Community Energy · Annual report 2023 · <text:page-number text:select-page="current">1</text:page-number></text:p></style:footer>
 </style:master-page>
 <style:master-page style:name="Landscape" style:page-layout-name="Wide">
  <style:footer><text:p text:style-name="PageFoot">Northfield Community Energy · Annual report 2023 · <text:page-number text:select-page="current">2</text:page-number></text:p></style:footer>
 </style:master-page>
</office:master-styles>
<office:body><office:text>
<text:p text:style-name="Title">Northfield Community Energy: annual report 2023</text:p>
<text:p text:style-name="Heading">The year in brief</text:p>
<text:p>The cooperative’s four solar arrays and its small hydro turbine on the Northfield Beck generated 1,581 megawatt hours in 2023, eleven per cent more than in 2022 and the most in the cooperative’s nine years. The gain came almost entirely from the new array on the roof of the leisure centre, which was connected in March and ran for its first full summer. The hydro turbine had a poor year: a dry June and July left the beck too low to run for seven weeks, and the intake screen was damaged in the October floods.</text:p>
<text:p>Income from the sale of electricity rose to £214,600. After operating costs, insurance, interest on the community loan and a contribution to the maintenance reserve, the board proposes a dividend of 3.5 per cent to members and a grant of £18,000 to the community fund, which this year paid for loft insulation in thirty-one homes and for a new boiler at the village hall.</text:p>
<text:p text:style-name="Heading">Members and governance</text:p>
<text:p>Membership grew from 612 to 688, helped by the share offer for the leisure centre array, which raised £240,000 in six weeks. Two directors stood down at the annual meeting after serving their full terms, and two new directors were elected, both of them from the younger members who joined through the schools’ energy project. The board met eleven times, and its minutes are available to members on request.</text:p>
<text:p>We would like to thank our volunteers, who gave more than 1,900 hours between them: reading meters, clearing the hydro intake, running stalls at the summer fairs and guiding the three hundred schoolchildren who visited the arrays during the year.</text:p>
<text:p text:style-name="Heading">Outlook</text:p>
<text:p>In 2024 the cooperative will replace the inverters of the oldest array, which are reaching the end of their working life, and repair the hydro intake. We are also studying a battery at the leisure centre, which would let the centre use more of its own electricity in the evening. A detailed proposal will be put to members at the next annual meeting. The monthly figures for each site follow overleaf.</text:p>
<text:p text:style-name="ToLandscape">Electricity generated in 2023, by site and month (MWh)</text:p>
<table:table table:name="Generation" table:style-name="Figures">
 <table:table-column table:style-name="Site"/>
 <table:table-column table:style-name="Month" table:number-columns-repeated="12"/>
 <table:table-column table:style-name="Total"/>
EOF
    python3 <<'EOF'
rows = [("Primary school roof", [4.1, 7.2, 12.5, 17.8, 22.4, 23.9, 22.8, 19.6, 14.2, 9.0, 4.8, 3.2]),
        ("Mill Farm barns", [9.8, 16.9, 29.3, 41.7, 52.6, 56.1, 53.4, 46.0, 33.3, 21.1, 11.2, 7.5]),
        ("Church Lane field", [14.6, 25.2, 43.8, 62.3, 78.5, 83.8, 79.8, 68.7, 49.7, 31.5, 16.8, 11.2]),
        ("Leisure centre roof", [0.0, 0.0, 18.9, 34.2, 43.1, 46.0, 43.8, 37.7, 27.3, 17.3, 9.2, 6.1]),
        ("Northfield Beck hydro", [38.2, 35.6, 31.4, 22.8, 14.1, 2.3, 0.0, 6.9, 18.5, 12.0, 0.0, 9.7])]

def row(name, cells, name_style, style):
    print(" <table:table-row>")
    for text, which in [(name, name_style)] + [(cell, style) for cell in cells]:
        print('  <table:table-cell table:style-name="Ruled" office:value-type="string">'
              '<text:p text:style-name="%s">%s</text:p></table:table-cell>' % (which, text))
    print(" </table:table-row>")

row("Site", "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec Total".split(), "CellHeadName", "CellHead")
for name, months in rows:
    row(name, ["%.1f" % m for m in months] + ["{:,.1f}".format(sum(months))], "CellName", "Cell")
sums = [sum(column) for column in zip(*(months for _, months in rows))]
row("All sites", ["%.1f" % s for s in sums] + ["{:,.1f}".format(sum(sums))], "CellHeadName", "CellHead")
EOF
    cat <<'EOF'
</table:table>
<text:p/>
<text:p>The leisure centre array was connected on 6 March. The hydro turbine stood still from 19 June to 8 August, when the beck fell below the abstraction limit, and again for most of November while the intake screen was repaired after the floods of 20 October. The figures are read from the export meters on the last day of each month and may differ slightly from the settlement figures used for billing.</text:p>
<text:p text:style-name="ToPortrait">Accounts in summary</text:p>
<text:p>The cooperative’s turnover for the year was £221,900, of which £214,600 came from electricity sales and the rest from the feed-in tariff on the school roof and from bank interest. Operating costs, including maintenance, insurance, business rates, meter reading and the accountant’s fees, came to £71,300. Interest on the community loan was £38,400 and depreciation £52,000, leaving a surplus of £60,200 before the dividend.</text:p>
<text:p>The board proposes to pay members a dividend of 3.5 per cent on their shares, which will cost £34,900, to add £7,300 to the maintenance reserve and to grant £18,000 to the community fund. The full accounts, audited by Hale &amp; Partners, are available to members at the annual meeting and on request from the secretary.</text:p>
<text:p text:style-name="Heading">Annual meeting</text:p>
<text:p>The annual meeting will be held at the village hall on Thursday 18 April 2024 at 7.30 pm. Members will be asked to approve the accounts and the dividend, to elect three directors and to give their views on the battery proposal. Members who cannot attend may vote by post or appoint a proxy using the enclosed form, which must reach the secretary by 11 April.</text:p>
</office:text></office:body>
</office:document>
EOF
  } >"$work/landscape-inside.fodt"
  office_to_pdf "$work/landscape-inside.fodt"
  # Page 2 turned back a quarter with its content drawn turned, then stood up by /Rotate.
  qpdf "$work/landscape-inside.pdf" --rotate=-90:2 -- "$work/turned.pdf"
  qpdf "$work/turned.pdf" --flatten-rotation -- "$work/flattened.pdf"
  qpdf "$work/flattened.pdf" --rotate=+90:2 -- "$pdf/landscape-inside.pdf"
  rm -rf "$work"
fi

# One tall page (595 × 1400 points), as a web page printed on one long sheet: a site bar, an
# article with headings and inline code, and shaded boxes of monospaced code whose indents
# and aligned columns matter.
if [ ! -s "$pdf/tall-page.pdf" ]; then
  work=$(mktemp -d)
  # A code box: the lines read as one shaded paragraph, each space kept.
  code_box() {
    printf '<text:p text:style-name="Code">'
    sed 's/&/\&amp;/g; s/</\&lt;/g; s/>/\&gt;/g' |
      perl -pe 's/( {2,})/"<text:s text:c=\"" . length($1) . "\"\/>"/ge; s/\n/<text:line-break\/>/ unless eof'
    printf '</text:p>\n'
  }
  { flat_document text; cat <<'EOF'
<office:font-face-decls>
 <style:font-face style:name="DejaVu Sans" svg:font-family="'DejaVu Sans'" style:font-family-generic="swiss" style:font-pitch="variable"/>
 <style:font-face style:name="DejaVu Sans Mono" svg:font-family="'DejaVu Sans Mono'" style:font-family-generic="modern" style:font-pitch="fixed"/>
</office:font-face-decls>
<office:styles>
 <style:default-style style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0.3cm" fo:line-height="130%"/>
  <style:text-properties style:font-name="DejaVu Sans" fo:font-size="10pt" fo:language="en" fo:country="US" fo:color="#222222"/>
 </style:default-style>
 <style:style style:name="Standard" style:family="paragraph"/>
 <style:style style:name="Site" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0.6cm" fo:padding="0.25cm" fo:background-color="#263238"/>
  <style:text-properties fo:font-size="12pt" fo:font-weight="bold" fo:color="#eceff1"/>
 </style:style>
 <style:style style:name="Title" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0.1cm" fo:line-height="110%"/>
  <style:text-properties fo:font-size="20pt" fo:font-weight="bold" fo:color="#111111"/>
 </style:style>
 <style:style style:name="Meta" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0.5cm"/>
  <style:text-properties fo:font-size="8.5pt" fo:color="#777777"/>
 </style:style>
 <style:style style:name="Heading" style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0.4cm" fo:margin-bottom="0.2cm" fo:keep-with-next="always"/>
  <style:text-properties fo:font-size="13pt" fo:font-weight="bold" fo:color="#1565c0"/>
 </style:style>
 <style:style style:name="Code" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0.4cm" fo:line-height="115%" fo:padding="0.25cm" fo:background-color="#eef1f4" fo:border-left="3pt solid #90a4ae"/>
  <style:text-properties style:font-name="DejaVu Sans Mono" fo:font-size="8.5pt" fo:color="#000000"/>
 </style:style>
 <style:style style:name="Mono" style:family="text">
  <style:text-properties style:font-name="DejaVu Sans Mono" fo:font-size="9pt" fo:background-color="#eef1f4"/>
 </style:style>
 <style:style style:name="Foot" style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0.6cm" fo:padding-top="0.2cm" fo:border-top="0.5pt solid #b0bec5"/>
  <style:text-properties fo:font-size="8pt" fo:color="#777777"/>
 </style:style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="Tall">
  <style:page-layout-properties fo:page-width="595pt" fo:page-height="1400pt" fo:margin-top="1cm" fo:margin-bottom="1cm" fo:margin-left="1.6cm" fo:margin-right="1.6cm"/>
 </style:page-layout>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Standard" style:page-layout-name="Tall"/>
</office:master-styles>
<office:body><office:text>
<text:p text:style-name="Site">small iron · notes on running small servers</text:p>
<text:p text:style-name="Title">Nightly snapshots with rsync and hard links</text:p>
<text:p text:style-name="Meta">Posted on 3 February 2024 by Lena Marsh · 7 minute read · Tags: backup, rsync, shell</text:p>
<text:p>Every few months someone asks me which backup tool they should use for a single small server. My answer is usually the one that has been running on my own machines for over a decade: a short shell script, rsync and a cron job. It keeps a snapshot of every night for a fortnight, each of which looks like a complete copy of the files, yet the whole set takes little more space than one copy plus the changes. The trick is rsync’s <text:span text:style-name="Mono">--link-dest</text:span> option.</text:p>
<text:p text:style-name="Heading">How it works</text:p>
<text:p>When rsync copies a file and finds an identical file in the directory named by <text:span text:style-name="Mono">--link-dest</text:span>, it does not copy the data again but makes a hard link to the existing file. Yesterday’s snapshot is the natural choice for that directory. Unchanged files are shared between all snapshots, and deleting an old snapshot only frees the files that no newer snapshot links to.</text:p>
<text:p>Here is the heart of it, run on the backup host, which pulls from the server over SSH:</text:p>
EOF
    code_box <<'EOF'
#!/bin/sh
# snapshot: pull /etc, /home and /srv from the server into a dated directory
set -eu
host=web1.example.org
root=/backup/$host
today=$(date +%F)
last=$(ls -1d "$root"/20* 2>/dev/null | tail -n 1 || true)

rsync -aHAX --delete --numeric-ids \
      --exclude-from=/etc/snapshot/exclude \
      ${last:+--link-dest="$last"} \
      "root@$host:/etc" "root@$host:/home" "root@$host:/srv" \
      "$root/$today.partial/"
mv "$root/$today.partial" "$root/$today"
EOF
    cat <<'EOF'
<text:p>The snapshot is written under a temporary name and only renamed once rsync has finished, so that a transfer that breaks off half way never becomes the base for the next night’s links. The exclude file lists caches, temporary directories and anything that can be rebuilt, such as package caches and virtual environments.</text:p>
<text:p text:style-name="Heading">Pruning old snapshots</text:p>
<text:p>Keeping every night forever is rarely needed. I keep fourteen daily snapshots and the first snapshot of each month for a year. The script below runs after the copy; it relies on the directory names sorting by date, which ISO dates do.</text:p>
EOF
    code_box <<'EOF'
keep_days=14
cd "$root"
ls -1d 20??-??-?? | head -n -"$keep_days" | while read -r snap; do
    case $snap in
        *-01) [ "$snap" \< "$(date -d '1 year ago' +%F)" ] || continue ;;
    esac
    echo "removing $snap"
    rm -rf -- "$snap"
done
EOF
    cat <<'EOF'
<text:p text:style-name="Heading">Scheduling and checking</text:p>
<text:p>A cron entry on the backup host runs the script at a quiet hour. Its output goes to a log, and cron mails anything written to standard error, so a failure does not go unnoticed for long:</text:p>
EOF
    code_box <<'EOF'
# m  h  dom mon dow  command
  17 3  *   *   *    /usr/local/sbin/snapshot >>/var/log/snapshot.log
  45 6  *   *   1    /usr/local/sbin/snapshot-check
EOF
    cat <<'EOF'
<text:p>The weekly check is the part people skip, and the part that matters. It restores a handful of files chosen at random from the newest snapshot into a scratch directory and compares them with the live server. It also prints how much space the snapshots use, which rsync’s hard links make hard to guess from <text:span text:style-name="Mono">du</text:span> run on a single snapshot:</text:p>
EOF
    code_box <<'EOF'
$ du -sh --apparent-size /backup/web1.example.org/2024-02-03
41G     /backup/web1.example.org/2024-02-03
$ du -sh /backup/web1.example.org
57G     /backup/web1.example.org
$ ls /backup/web1.example.org | wc -l
26
EOF
    cat <<'EOF'
<text:p>Twenty-six snapshots of a 41 GB server in 57 GB: that is the whole point.</text:p>
<text:p text:style-name="Heading">Limits</text:p>
<text:p>Hard links do not help with large files that change a little every day, such as database files or virtual machine images: each night they are copied whole. Dump databases to text first and exclude the live files. Nor is a snapshot on the same site a real backup: copy the newest one elsewhere every week, encrypted, or rotate two external disks. And remember that the backup host can read everything on the server, so it deserves the most careful guarding of all your machines.</text:p>
<text:p text:style-name="Foot">© 2024 Lena Marsh · This article may be shared under the terms of CC BY 4.0 · Comments are closed for posts older than a year · RSS · Archive · About</text:p>
</office:text></office:body>
</office:document>
EOF
  } >"$work/tall-page.fodt"
  office_to_pdf "$work/tall-page.fodt"
  cp "$work/tall-page.pdf" "$pdf/"
  rm -rf "$work"
fi

# A draft: a page of body text in two columns under a title, with a big diagonal "DRAFT" in
# light grey beneath it. Draw sets the word turned on a page of its own, and qpdf lays that
# page under the one Writer made, as stamping tools do.
if [ ! -s "$pdf/watermark-draft.pdf" ]; then
  work=$(mktemp -d)
  { flat_document graphics; cat <<'EOF'
<office:font-face-decls>
 <style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'" style:font-family-generic="swiss" style:font-pitch="variable"/>
</office:font-face-decls>
<office:automatic-styles>
 <style:page-layout style:name="A4">
  <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="0cm" fo:margin-bottom="0cm" fo:margin-left="0cm" fo:margin-right="0cm" style:print-orientation="portrait"/>
 </style:page-layout>
 <style:style style:name="Blank" style:family="drawing-page">
  <style:drawing-page-properties draw:fill="none"/>
 </style:style>
 <style:style style:name="Stamp" style:family="graphic">
  <style:graphic-properties draw:stroke="none" draw:fill="none" draw:textarea-horizontal-align="center" draw:textarea-vertical-align="middle" draw:auto-grow-height="false" draw:auto-grow-width="false"/>
 </style:style>
 <style:style style:name="StampText" style:family="paragraph">
  <style:paragraph-properties fo:text-align="center"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="160pt" fo:font-weight="bold" fo:color="#d4d4d4"/>
 </style:style>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Default" style:page-layout-name="A4" draw:style-name="Blank"/>
</office:master-styles>
<office:body><office:drawing>
 <draw:page draw:name="Stamp" draw:master-page-name="Default">
  <draw:rect draw:style-name="Stamp" draw:text-style-name="StampText" svg:width="26cm" svg:height="7cm" draw:transform="rotate (0.9599) translate (0.18cm 23.49cm)"><text:p text:style-name="StampText">DRAFT</text:p></draw:rect>
 </draw:page>
</office:drawing></office:body>
</office:document>
EOF
  } >"$work/stamp.fodg"
  { flat_document text; cat <<'EOF'
<office:font-face-decls>
 <style:font-face style:name="Liberation Serif" svg:font-family="'Liberation Serif'" style:font-family-generic="roman" style:font-pitch="variable"/>
 <style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'" style:font-family-generic="swiss" style:font-pitch="variable"/>
</office:font-face-decls>
<office:styles>
 <style:default-style style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0.2cm" fo:text-align="justify"/>
  <style:text-properties style:font-name="Liberation Serif" fo:font-size="10.5pt" fo:language="en" fo:country="GB" fo:hyphenate="true"/>
 </style:default-style>
 <style:style style:name="Standard" style:family="paragraph"/>
 <style:style style:name="Title" style:family="paragraph">
  <style:paragraph-properties fo:text-align="start" fo:margin-bottom="0.1cm"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="18pt" fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="Subtitle" style:family="paragraph">
  <style:paragraph-properties fo:text-align="start" fo:margin-bottom="0.5cm" fo:padding-bottom="0.15cm" fo:border-bottom="0.75pt solid #000000"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="10pt"/>
 </style:style>
 <style:style style:name="Clause" style:family="paragraph">
  <style:paragraph-properties fo:text-align="start" fo:margin-top="0.25cm" fo:margin-bottom="0.1cm" fo:keep-with-next="always"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="11pt" fo:font-weight="bold"/>
 </style:style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="A4">
  <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2cm" fo:margin-right="2cm"/>
 </style:page-layout>
 <style:style style:name="Columns" style:family="section">
  <style:section-properties><style:columns fo:column-count="2" fo:column-gap="0.8cm"/></style:section-properties>
 </style:style>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Standard" style:page-layout-name="A4"/>
</office:master-styles>
<office:body><office:text>
<text:p text:style-name="Title">Hybrid Working Policy</text:p>
<text:p text:style-name="Subtitle">Version 0.3 · for consultation with staff representatives · not approved · 12 January 2024</text:p>
<text:section text:style-name="Columns" text:name="Policy">
<text:p text:style-name="Clause">1. Purpose</text:p>
<text:p>This policy sets out how staff of the Trust may divide their working time between the office and other places of work, chiefly their homes. It aims to keep the benefits that most teams found in working from home during the last four years, such as fewer hours lost to travel and more time for concentrated work, while protecting the things that are hard to do at a distance: training new colleagues, solving problems together and keeping in touch with the people we serve.</text:p>
<text:p text:style-name="Clause">2. Who it applies to</text:p>
<text:p>The policy applies to all employees whose work can be done, in whole or in part, away from the office. It does not apply to staff whose duties require them to be on site, such as reception, facilities and laboratory staff, whose managers will agree other forms of flexibility with them. Agency workers and contractors are covered by the terms of their own agreements.</text:p>
<text:p text:style-name="Clause">3. Principles</text:p>
<text:p>Hybrid working is a way of organising work, not an entitlement, and it rests on trust in both directions. Each team agrees a pattern that suits its work, which its manager records and reviews at least once a year. As a starting point, staff are expected to spend around two days a week in the office, and every team chooses one common day on which all its members attend. Teams may agree more or fewer office days where the work requires it.</text:p>
<text:p text:style-name="Clause">4. Working from home</text:p>
<text:p>Staff working from home must have a suitable place to work, a reliable internet connection and a way of keeping confidential papers and conversations private. The Trust will provide a laptop, a headset and, on request, a monitor, keyboard and chair; it does not pay for home broadband, heating or electricity. Staff should complete the display screen assessment within four weeks of starting to work from home and again whenever their arrangements change.</text:p>
<text:p text:style-name="Clause">5. Hours and availability</text:p>
<text:p>Contractual hours do not change. Staff are expected to be reachable by telephone and chat during the team’s core hours, normally 10:00 to 16:00, and to keep their calendar up to date. Nobody is expected to answer messages outside their working hours, and managers should avoid sending them late in the evening or at weekends unless the matter is urgent.</text:p>
<text:p text:style-name="Clause">6. Information security</text:p>
<text:p>The rules on information security apply wherever staff work. Laptops must be locked when left unattended, even at home, and papers containing personal data should not be printed at home at all. Staff must use the Trust’s virtual private network for all work, must not store work files on personal devices or accounts, and should take calls about identifiable people where they cannot be overheard. Loss or theft of equipment must be reported to the service desk at once.</text:p>
<text:p text:style-name="Clause">7. Expenses</text:p>
<text:p>Travel between home and the office is not a business journey and is not reimbursed, whatever the number of office days. When a member of staff who normally works from home is asked to attend another site, the journey is paid from home or from the office, whichever is shorter. Staff who work from home on most days may claim the flat-rate household allowance through payroll.</text:p>
<text:p text:style-name="Clause">8. Working abroad</text:p>
<text:p>Working from another country, even for a few days, can have consequences for tax, social security and data protection. It requires the written approval of the head of department and of Human Resources, which will normally be given for no more than ten working days a year.</text:p>
<text:p text:style-name="Clause">9. Review</text:p>
<text:p>This policy will be reviewed twelve months after it takes effect, taking into account the results of the staff survey and the views of the staff representatives. Comments on this draft should be sent to the Head of Human Resources by 9 February 2024.</text:p>
</text:section>
</office:text></office:body>
</office:document>
EOF
  } >"$work/body.fodt"
  office_to_pdf "$work/stamp.fodg"
  office_to_pdf "$work/body.fodt"
  qpdf "$work/body.pdf" --underlay "$work/stamp.pdf" -- "$pdf/watermark-draft.pdf"
  rm -rf "$work"
fi

# Slides made by Impress: four 4:3 slides, a title slide, then titles in white on a coloured
# bar that the master page draws, bullet lists of two levels, and a footer with the slide
# number. (Impress takes a flat file's master page only when it has a styles element, even
# an empty one.)
if [ ! -s "$pdf/slides-impress.pdf" ]; then
  work=$(mktemp -d)
  # A slide: its title, then its points from standard input, a line indented by two spaces
  # being a point under the one before.
  slide() { # name title
    printf ' <draw:page draw:name="%s" draw:master-page-name="Talk" draw:style-name="Slide">\n' "$1"
    printf '  <draw:frame presentation:class="title" presentation:style-name="TitleBox" svg:x="1.2cm" svg:y="0.2cm" svg:width="25.6cm" svg:height="2.8cm"><draw:text-box><text:p text:style-name="TitleText">%s</text:p></draw:text-box></draw:frame>\n' "$2"
    printf '  <draw:frame presentation:class="outline" presentation:style-name="BodyBox" svg:x="1.6cm" svg:y="4.3cm" svg:width="24.8cm" svg:height="14.8cm"><draw:text-box><text:list text:style-name="Bullets">\n'
    python3 -c '
import html, sys
points = []
for line in sys.stdin.read().splitlines():
    if line.startswith("  "):
        points[-1][1].append(html.escape(line.strip()))
    else:
        points.append((html.escape(line), []))
for point, under in points:
    inner = "".join("<text:list-item><text:p text:style-name=\"SubPoint\">%s</text:p></text:list-item>" % u
                    for u in under)
    print("   <text:list-item><text:p text:style-name=\"Point\">%s</text:p>%s</text:list-item>"
          % (point, "<text:list>%s</text:list>" % inner if inner else ""))
'
    printf '  </text:list></draw:text-box></draw:frame>\n </draw:page>\n'
  }
  { flat_document presentation; cat <<'EOF'
<office:font-face-decls>
 <style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'" style:font-family-generic="swiss" style:font-pitch="variable"/>
 <style:font-face style:name="OpenSymbol" svg:font-family="OpenSymbol" style:font-pitch="variable"/>
</office:font-face-decls>
<office:styles/>
<office:automatic-styles>
 <style:page-layout style:name="Screen">
  <style:page-layout-properties fo:margin-top="0cm" fo:margin-bottom="0cm" fo:margin-left="0cm" fo:margin-right="0cm" fo:page-width="28cm" fo:page-height="21cm" style:print-orientation="landscape"/>
 </style:page-layout>
 <style:style style:name="Slide" style:family="drawing-page">
  <style:drawing-page-properties draw:fill="solid" draw:fill-color="#ffffff" presentation:background-visible="true" presentation:background-objects-visible="true"/>
 </style:style>
 <style:style style:name="Bar" style:family="graphic">
  <style:graphic-properties draw:stroke="none" draw:fill="solid" draw:fill-color="#00558c"/>
 </style:style>
 <style:style style:name="Rule" style:family="graphic">
  <style:graphic-properties draw:stroke="none" draw:fill="solid" draw:fill-color="#f2a900"/>
 </style:style>
 <style:style style:name="TitleBox" style:family="presentation">
  <style:graphic-properties draw:stroke="none" draw:fill="none" draw:textarea-vertical-align="middle" draw:auto-grow-height="false" fo:padding-left="0.2cm"/>
 </style:style>
 <style:style style:name="BodyBox" style:family="presentation">
  <style:graphic-properties draw:stroke="none" draw:fill="none" draw:textarea-vertical-align="top" draw:auto-grow-height="false"/>
 </style:style>
 <style:style style:name="FootBox" style:family="graphic">
  <style:graphic-properties draw:stroke="none" draw:fill="none" draw:textarea-vertical-align="middle" draw:auto-grow-height="false"/>
 </style:style>
 <style:style style:name="TitleText" style:family="paragraph">
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="32pt" fo:font-weight="bold" fo:color="#ffffff"/>
 </style:style>
 <style:style style:name="BigTitle" style:family="paragraph">
  <style:paragraph-properties fo:text-align="center"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="40pt" fo:font-weight="bold" fo:color="#00558c"/>
 </style:style>
 <style:style style:name="Subtitle" style:family="paragraph">
  <style:paragraph-properties fo:text-align="center" fo:margin-bottom="0.3cm"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="22pt" fo:color="#444444"/>
 </style:style>
 <style:style style:name="Point" style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0.35cm" fo:margin-bottom="0cm"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="24pt" fo:color="#222222"/>
 </style:style>
 <style:style style:name="SubPoint" style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0.15cm" fo:margin-bottom="0cm"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="19pt" fo:color="#444444"/>
 </style:style>
 <style:style style:name="FootText" style:family="paragraph">
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="12pt" fo:color="#666666"/>
 </style:style>
 <style:style style:name="FootNumber" style:family="paragraph">
  <style:paragraph-properties fo:text-align="end"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="12pt" fo:color="#666666"/>
 </style:style>
 <text:list-style style:name="Bullets">
  <text:list-level-style-bullet text:level="1" text:bullet-char="●">
   <style:list-level-properties text:space-before="0cm" text:min-label-width="0.9cm"/>
   <style:text-properties fo:font-family="OpenSymbol" fo:color="#00558c" fo:font-size="75%"/>
  </text:list-level-style-bullet>
  <text:list-level-style-bullet text:level="2" text:bullet-char="–">
   <style:list-level-properties text:space-before="1.2cm" text:min-label-width="0.8cm"/>
   <style:text-properties fo:font-family="OpenSymbol" fo:color="#f2a900"/>
  </text:list-level-style-bullet>
 </text:list-style>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Talk" style:page-layout-name="Screen" draw:style-name="Slide">
  <draw:rect draw:style-name="Bar" svg:x="0cm" svg:y="0cm" svg:width="28cm" svg:height="3.2cm"/>
  <draw:rect draw:style-name="Rule" svg:x="0cm" svg:y="3.2cm" svg:width="28cm" svg:height="0.25cm"/>
  <draw:rect draw:style-name="Rule" svg:x="1.2cm" svg:y="19.6cm" svg:width="25.6cm" svg:height="0.05cm"/>
  <draw:frame draw:style-name="FootBox" svg:x="1.2cm" svg:y="19.7cm" svg:width="18cm" svg:height="1cm"><draw:text-box><text:p text:style-name="FootText">Platform team · Quarterly review · March 2024</text:p></draw:text-box></draw:frame>
  <draw:frame draw:style-name="FootBox" svg:x="22.8cm" svg:y="19.7cm" svg:width="4cm" svg:height="1cm"><draw:text-box><text:p text:style-name="FootNumber"><text:page-number>1</text:page-number></text:p></draw:text-box></draw:frame>
 </style:master-page>
</office:master-styles>
<office:body><office:presentation>
 <draw:page draw:name="Title" draw:master-page-name="Talk" draw:style-name="Slide">
  <draw:frame presentation:class="title" presentation:style-name="BodyBox" svg:x="2cm" svg:y="6.2cm" svg:width="24cm" svg:height="4.5cm"><draw:text-box><text:p text:style-name="BigTitle">Moving the build farm to ARM64</text:p></draw:text-box></draw:frame>
  <draw:frame presentation:class="subtitle" presentation:style-name="BodyBox" svg:x="2cm" svg:y="11.5cm" svg:width="24cm" svg:height="4cm"><draw:text-box><text:p text:style-name="Subtitle">What we did, what it cost and what we learnt</text:p><text:p text:style-name="Subtitle">Anna Lindqvist and Dev Sharma</text:p></draw:text-box></draw:frame>
 </draw:page>
EOF
    slide Why "Why move at all?" <<'EOF'
Build times on the old x86 hosts doubled in two years
  The nightly full build now takes 3 h 40 min
Our customers ship on ARM: we tested it only in emulation
Cloud ARM instances cost about 35 % less per build hour
The old hosts’ support contract ends in December
EOF
    slide Plan "How we went about it" <<'EOF'
Inventory: 412 jobs, 61 of them with x86-only tools
Port the toolchain images first, then the jobs team by team
  Three teams a week, each with a named contact
Run both farms side by side for six weeks
  Compare artefacts & test results of every build
Switch the default, keep four x86 hosts for the rest
EOF
    slide Results "Results after the first quarter" <<'EOF'
Nightly full build: 3 h 40 min → 1 h 55 min
Build cost per month: €18,400 → €11,900
351 of 412 jobs moved; 44 wait on vendor tools
Two bugs found that emulation had hidden for years
Next: retire the x86 hosts by the end of Q3
EOF
    cat <<'EOF'
</office:presentation></office:body>
</office:document>
EOF
  } >"$work/slides-impress.fodp"
  office_to_pdf "$work/slides-impress.fodp"
  cp "$work/slides-impress.pdf" "$pdf/"
  rm -rf "$work"
fi

# An offer from Writer with two tables ruled in light blue (0.75 pt, #9dc3e6) and shaded
# headings: items whose descriptions wrap to two lines, right-aligned quantities and prices,
# and totals whose labels span the first five columns; then a payment plan.
if [ ! -s "$pdf/proposal-tables.pdf" ]; then
  work=$(mktemp -d)
  { flat_document text; cat <<'EOF'
<office:font-face-decls>
 <style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'" style:font-family-generic="swiss" style:font-pitch="variable"/>
</office:font-face-decls>
<office:styles>
 <style:default-style style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0.2cm" fo:line-height="115%"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="10pt" fo:language="de" fo:country="DE"/>
 </style:default-style>
 <style:style style:name="Standard" style:family="paragraph"/>
 <style:style style:name="Company" style:family="paragraph">
  <style:paragraph-properties fo:text-align="end" fo:margin-bottom="0cm"/>
  <style:text-properties fo:font-size="16pt" fo:font-weight="bold" fo:color="#2e75b6"/>
 </style:style>
 <style:style style:name="Tagline" style:family="paragraph">
  <style:paragraph-properties fo:text-align="end" fo:margin-bottom="1cm"/>
  <style:text-properties fo:font-size="9pt" fo:color="#555555"/>
 </style:style>
 <style:style style:name="Address" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0cm"/>
 </style:style>
 <style:style style:name="Title" style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0.8cm" fo:margin-bottom="0.3cm"/>
  <style:text-properties fo:font-size="15pt" fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="Heading" style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0.4cm" fo:margin-bottom="0.2cm" fo:keep-with-next="always"/>
  <style:text-properties fo:font-size="11pt" fo:font-weight="bold" fo:color="#2e75b6"/>
 </style:style>
 <style:style style:name="Cell" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0cm" fo:line-height="100%"/>
  <style:text-properties fo:font-size="9pt"/>
 </style:style>
 <style:style style:name="Amount" style:family="paragraph" style:parent-style-name="Cell">
  <style:paragraph-properties fo:text-align="end"/>
 </style:style>
 <style:style style:name="Head" style:family="paragraph" style:parent-style-name="Cell">
  <style:text-properties fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="HeadAmount" style:family="paragraph" style:parent-style-name="Amount">
  <style:text-properties fo:font-weight="bold"/>
 </style:style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="A4">
  <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="1.8cm" fo:margin-bottom="1.8cm" fo:margin-left="2.2cm" fo:margin-right="2cm"/>
 </style:page-layout>
 <style:style style:name="Items" style:family="table">
  <style:table-properties style:width="16.8cm" table:align="left" fo:margin-top="0.2cm" fo:margin-bottom="0.4cm"/>
 </style:style>
 <style:style style:name="Pos" style:family="table-column"><style:table-column-properties style:column-width="1cm"/></style:style>
 <style:style style:name="Text" style:family="table-column"><style:table-column-properties style:column-width="7.6cm"/></style:style>
 <style:style style:name="Qty" style:family="table-column"><style:table-column-properties style:column-width="1.5cm"/></style:style>
 <style:style style:name="Unit" style:family="table-column"><style:table-column-properties style:column-width="1.7cm"/></style:style>
 <style:style style:name="Price" style:family="table-column"><style:table-column-properties style:column-width="2.5cm"/></style:style>
 <style:style style:name="Phase" style:family="table-column"><style:table-column-properties style:column-width="7.3cm"/></style:style>
 <style:style style:name="Period" style:family="table-column"><style:table-column-properties style:column-width="4cm"/></style:style>
 <style:style style:name="Share" style:family="table-column"><style:table-column-properties style:column-width="2.3cm"/></style:style>
 <style:style style:name="Rule" style:family="table-cell">
  <style:table-cell-properties fo:padding="0.1cm" fo:border="0.75pt solid #9dc3e6"/>
 </style:style>
 <style:style style:name="HeadRule" style:family="table-cell">
  <style:table-cell-properties fo:padding="0.1cm" fo:border="0.75pt solid #9dc3e6" fo:background-color="#deebf7"/>
 </style:style>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Standard" style:page-layout-name="A4"/>
</office:master-styles>
<office:body><office:text>
<text:p text:style-name="Company">Nordlicht IT-Service</text:p>
<text:p text:style-name="Tagline">Netzwerke · Arbeitsplätze · Wartung · Hafenstraße 9 · 24103 Kiel</text:p>
<text:p text:style-name="Address">Steuerberatung Petersen &amp; Kollegen</text:p>
<text:p text:style-name="Address">Herrn Lars Petersen</text:p>
<text:p text:style-name="Address">Holtenauer Straße 112</text:p>
<text:p text:style-name="Address">24105 Kiel</text:p>
<text:p text:style-name="Title">Angebot Nr. A-2024-118</text:p>
<text:p>Kiel, 8. April 2024</text:p>
<text:p>Sehr geehrter Herr Petersen,</text:p>
<text:p>vielen Dank für das Gespräch in Ihrer Kanzlei. Wie besprochen bieten wir Ihnen die Erneuerung Ihres Netzwerks und die Umstellung von acht Arbeitsplätzen zu folgenden Preisen an:</text:p>
<table:table table:name="Leistungen" table:style-name="Items">
 <table:table-column table:style-name="Pos"/><table:table-column table:style-name="Text"/>
 <table:table-column table:style-name="Qty"/><table:table-column table:style-name="Unit"/>
 <table:table-column table:style-name="Price" table:number-columns-repeated="2"/>
EOF
    python3 <<'EOF'
# position, description, quantity, unit, price in cents
items = [("1", "Switch 24 Port, verwaltet, PoE+, im vorhandenen Netzwerkschrank montiert", "1", "Stück", 48900),
         ("2", "WLAN-Access-Point Wi-Fi 6 mit Deckenhalterung", "3", "Stück", 21950),
         ("3", "Firewall mit Virenschutz und VPN für Heimarbeitsplätze, Lizenz für drei Jahre", "1", "Stück", 112000),
         ("4", "Einrichtung der Arbeitsplätze, Übernahme der Daten und Profile", "8", "Stück", 14500),
         ("5", "Dokumentation und Einweisung", "4", "Std.", 9500)]

def euro(cents):
    return "{:,}".format(cents // 100).replace(",", ".") + ",%02d €" % (cents % 100)

def cell(text, paragraph="Cell", style="Rule", span=1):
    spanned = ' table:number-columns-spanned="%d"' % span if span > 1 else ""
    print('  <table:table-cell table:style-name="%s"%s office:value-type="string"><text:p text:style-name="%s">%s</text:p></table:table-cell>'
          % (style, spanned, paragraph, text) + "<table:covered-table-cell/>" * (span - 1))

print(" <table:table-header-rows><table:table-row>")
for text, paragraph in [("Pos.", "Head"), ("Leistung", "Head"), ("Menge", "HeadAmount"), ("Einheit", "Head"),
                        ("Einzelpreis", "HeadAmount"), ("Gesamtpreis", "HeadAmount")]:
    cell(text, paragraph, "HeadRule")
print(" </table:table-row></table:table-header-rows>")
net = 0
for position, text, quantity, unit, cents in items:
    print(" <table:table-row>")
    cell(position); cell(text); cell(quantity, "Amount"); cell(unit)
    cell(euro(cents), "Amount"); cell(euro(cents * int(quantity)), "Amount")
    net += cents * int(quantity)
    print(" </table:table-row>")
tax = round(net * 0.19)
for label, cents, paragraph in [("Summe netto", net, "Amount"), ("zzgl. 19 % Umsatzsteuer", tax, "Amount"),
                                ("Gesamtbetrag", net + tax, "HeadAmount")]:
    print(" <table:table-row>")
    cell(label, paragraph, span=5); cell(euro(cents), paragraph)
    print(" </table:table-row>")
EOF
    cat <<'EOF'
</table:table>
<text:p text:style-name="Heading">Zeitplan und Zahlung</text:p>
<text:p>Wir schlagen vor, die Arbeiten in drei Schritten auszuführen, damit Ihre Kanzlei an keinem Tag ohne Netzwerk ist:</text:p>
<table:table table:name="Zeitplan" table:style-name="Items">
 <table:table-column table:style-name="Phase"/><table:table-column table:style-name="Period"/>
 <table:table-column table:style-name="Share"/><table:table-column table:style-name="Price"/>
 <table:table-header-rows><table:table-row>
  <table:table-cell table:style-name="HeadRule" office:value-type="string"><text:p text:style-name="Head">Schritt</text:p></table:table-cell>
  <table:table-cell table:style-name="HeadRule" office:value-type="string"><text:p text:style-name="Head">Zeitraum</text:p></table:table-cell>
  <table:table-cell table:style-name="HeadRule" office:value-type="string"><text:p text:style-name="HeadAmount">Anteil</text:p></table:table-cell>
  <table:table-cell table:style-name="HeadRule" office:value-type="string"><text:p text:style-name="HeadAmount">Abschlag</text:p></table:table-cell>
 </table:table-row></table:table-header-rows>
 <table:table-row>
  <table:table-cell table:style-name="Rule" office:value-type="string"><text:p text:style-name="Cell">Lieferung und Montage von Switch, Firewall und Access-Points am Wochenende</text:p></table:table-cell>
  <table:table-cell table:style-name="Rule" office:value-type="string"><text:p text:style-name="Cell">27.–28. April 2024</text:p></table:table-cell>
  <table:table-cell table:style-name="Rule" office:value-type="string"><text:p text:style-name="Amount">40 %</text:p></table:table-cell>
  <table:table-cell table:style-name="Rule" office:value-type="string"><text:p text:style-name="Amount">1.812,37 €</text:p></table:table-cell>
 </table:table-row>
 <table:table-row>
  <table:table-cell table:style-name="Rule" office:value-type="string"><text:p text:style-name="Cell">Umstellung der Arbeitsplätze, je zwei am Tag</text:p></table:table-cell>
  <table:table-cell table:style-name="Rule" office:value-type="string"><text:p text:style-name="Cell">29. April – 3. Mai 2024</text:p></table:table-cell>
  <table:table-cell table:style-name="Rule" office:value-type="string"><text:p text:style-name="Amount">40 %</text:p></table:table-cell>
  <table:table-cell table:style-name="Rule" office:value-type="string"><text:p text:style-name="Amount">1.812,37 €</text:p></table:table-cell>
 </table:table-row>
 <table:table-row>
  <table:table-cell table:style-name="Rule" office:value-type="string"><text:p text:style-name="Cell">Einweisung und Übergabe der Dokumentation</text:p></table:table-cell>
  <table:table-cell table:style-name="Rule" office:value-type="string"><text:p text:style-name="Cell">6. Mai 2024</text:p></table:table-cell>
  <table:table-cell table:style-name="Rule" office:value-type="string"><text:p text:style-name="Amount">20 %</text:p></table:table-cell>
  <table:table-cell table:style-name="Rule" office:value-type="string"><text:p text:style-name="Amount">906,18 €</text:p></table:table-cell>
 </table:table-row>
</table:table>
<text:p>Das Angebot gilt bis zum 10. Mai 2024. Die Hardware bleibt bis zur vollständigen Bezahlung unser Eigentum; für alle Geräte gilt die gesetzliche Gewährleistung von zwei Jahren.</text:p>
<text:p>Mit freundlichen Grüßen</text:p>
<text:p>Nordlicht IT-Service · Jana Albrecht</text:p>
</office:text></office:body>
</office:document>
EOF
  } >"$work/proposal-tables.fodt"
  office_to_pdf "$work/proposal-tables.fodt"
  cp "$work/proposal-tables.pdf" "$pdf/"
  rm -rf "$work"
fi

# A report set by groff with tbl and the ms macros, a producer other than LibreOffice: a
# contents list with dot leaders and page numbers, numbered headings, hyphenated lines, and a
# boxed table whose two-row head has cells merged across and down and whose body is split by
# a row across the whole table ("of which public sector").
if [ ! -s "$pdf/report-merged.pdf" ]; then
  work=$(mktemp -d)
  cat >"$work/report-merged.ms" <<'EOF'
.als SN-STYLE SN-NO-DOT
.nr PS 11
.nr VS 13
.TL
Service contracts 2024: a regional review
.AU
Planning and Controlling
.LP
.B Contents
.sp 0.5
.\" A contents line: the title, then dots up to its page number at the right margin.
.de CE
.br
\\$1\ \l'|\\n(.lu-\w'\\$2'u-0.5n\&.'\h'0.5n'\\$2
..
.CE "1\0\0Introduction" 1
.CE "2\0\0Method" 1
.CE "3\0\0Results by region" 1
.CE "4\0\0Outlook" 2
.br
.NH
Introduction
.PP
This review sets out how the number and value of our maintenance and service contracts developed in the past two years, region by region. It was prepared for the board meeting of 12 March and replaces the interim figures circulated in January. Public-sector clients are shown separately, since their tendering rules and payment terms differ from those of private customers.
.NH
Method
.PP
Contracts are counted when they were in force on 31 December of the year; revenue is the invoiced amount of the year, net of value added tax, in thousands of euros. Framework agreements count once, however many call-offs they had. Figures for 2023 were restated after the merger of the two eastern branches, so they differ slightly from last year's report.
.NH
Results by region
.PP
All regions grew, but at very different rates. The south gained most, largely through two long-term public-sector contracts for school buildings, while the north held its revenue with fewer but larger contracts.
.KS
.TS
center box tab(;);
cb | cb s | cb s | cb
^  | cb cb | cb cb | ^
l | n n | n n | n.
Region;Contracts;Revenue (€ thousand);Change in %
;2023;2024;2023;2024
_
North;148;141;2,310;2,365;+2.4
South;203;236;3,045;3,612;+18.6
East;97;104;1,420;1,503;+5.8
West;176;183;2,688;2,814;+4.7
_
.T&
c s s s s s.
of which public sector
_
.T&
l | n n | n n | n.
North;31;33;702;744;+6.0
South;44;58;911;1,296;+42.3
East;19;21;305;331;+8.5
West;37;38;640;661;+3.3
.TE
.KE
.PP
The public-sector share of revenue rose from 25.4 to 29.3 per cent. Private customers renewed 91 per cent of their contracts, about as many as in 2023; most of those who left had closed or sold their sites.
.NH
Outlook
.PP
For 2025 we expect slower growth, as two large framework agreements in the west come up for retendering and the public-sector budgets of several districts are frozen. The sales teams will concentrate on renewing existing contracts and on extending the building-services offer to the east.
EOF
  groff -k -t -ms -Tpdf "$work/report-merged.ms" >"$work/report-merged.pdf"
  cp "$work/report-merged.pdf" "$pdf/"
  rm -rf "$work"
fi

# A German maintenance contract from Writer: clauses "§ 1 …", paragraphs "(1)" and items "a)"
# whose numbers hang left of their text, justified and hyphenated with hyphen-de's patterns.
if [ ! -s "$pdf/contract-clauses.pdf" ]; then
  work=$(mktemp -d)
  { flat_document text; cat <<'EOF'
<office:font-face-decls>
 <style:font-face style:name="Liberation Serif" svg:font-family="'Liberation Serif'" style:font-family-generic="roman" style:font-pitch="variable"/>
</office:font-face-decls>
<office:styles>
 <style:default-style style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0.15cm" fo:text-align="justify" fo:hyphenation-ladder-count="no-limit"/>
  <style:text-properties style:font-name="Liberation Serif" fo:font-size="11pt" fo:language="de" fo:country="DE" fo:hyphenate="true" fo:hyphenation-remain-char-count="2" fo:hyphenation-push-char-count="2"/>
 </style:default-style>
 <style:style style:name="Standard" style:family="paragraph"/>
 <style:style style:name="Title" style:family="paragraph">
  <style:paragraph-properties fo:text-align="center" fo:margin-bottom="0.5cm"/>
  <style:text-properties fo:font-size="16pt" fo:font-weight="bold" fo:hyphenate="false"/>
 </style:style>
 <style:style style:name="Parties" style:family="paragraph">
  <style:paragraph-properties fo:text-align="center" fo:margin-bottom="0.1cm"/>
 </style:style>
 <style:style style:name="Clause" style:family="paragraph">
  <style:paragraph-properties fo:text-align="start" fo:margin-top="0.35cm" fo:margin-bottom="0.15cm" fo:keep-with-next="always"/>
  <style:text-properties fo:font-weight="bold" fo:hyphenate="false"/>
 </style:style>
 <style:style style:name="Paragraph" style:family="paragraph">
  <style:paragraph-properties fo:margin-left="0.9cm" fo:text-indent="-0.9cm"/>
 </style:style>
 <style:style style:name="Item" style:family="paragraph">
  <style:paragraph-properties fo:margin-left="1.6cm" fo:text-indent="-0.7cm" fo:margin-bottom="0.1cm"/>
 </style:style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="A4">
  <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2.5cm" fo:margin-right="2.5cm"/>
 </style:page-layout>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Standard" style:page-layout-name="A4"/>
</office:master-styles>
<office:body><office:text>
<text:p text:style-name="Title">Wartungsvertrag</text:p>
<text:p text:style-name="Parties">zwischen der Stadtwerke Lüneburg Netz GmbH, Am Sande 4, 21335 Lüneburg</text:p>
<text:p text:style-name="Parties">– nachstehend „Auftraggeberin“ genannt –</text:p>
<text:p text:style-name="Parties">und der Kältetechnik Harms KG, Bleckeder Landstraße 52, 21337 Lüneburg</text:p>
<text:p text:style-name="Parties">– nachstehend „Auftragnehmerin“ genannt –</text:p>
<text:p text:style-name="Clause">§ 1 Vertragsgegenstand</text:p>
<text:p text:style-name="Paragraph">(1)<text:tab/>Die Auftragnehmerin übernimmt die regelmäßige Wartung und Instandsetzung der Klima- und Kälteanlagen in den Betriebsgebäuden der Auftraggeberin, die in der Anlagenliste (Anlage 1) aufgeführt sind, einschließlich der zugehörigen Steuerungs- und Überwachungseinrichtungen.</text:p>
<text:p text:style-name="Paragraph">(2)<text:tab/>Die Wartung umfasst insbesondere:</text:p>
<text:p text:style-name="Item">a)<text:tab/>die halbjährliche Inspektion aller Anlagen nach den Herstellervorgaben und der Betriebssicherheitsverordnung, einschließlich der Dichtheitsprüfung der Kältemittelkreisläufe;</text:p>
<text:p text:style-name="Item">b)<text:tab/>die Reinigung der Verdampfer, Verflüssiger und Luftfilter sowie den Austausch verbrauchter Filtermatten und Keilriemen;</text:p>
<text:p text:style-name="Item">c)<text:tab/>die Führung der Anlagenlogbücher und die jährliche Übermittlung eines Zustandsberichts mit Empfehlungen für notwendige Ersatzinvestitionen.</text:p>
<text:p text:style-name="Paragraph">(3)<text:tab/>Instandsetzungsarbeiten, die über die Wartung hinausgehen, führt die Auftragnehmerin nur nach vorheriger schriftlicher Beauftragung durch; bei Gefahr im Verzug genügt eine mündliche Beauftragung, die innerhalb von drei Werktagen schriftlich zu bestätigen ist.</text:p>
<text:p text:style-name="Clause">§ 2 Reaktionszeiten und Erreichbarkeit</text:p>
<text:p text:style-name="Paragraph">(1)<text:tab/>Störungsmeldungen nimmt die Auftragnehmerin rund um die Uhr über die in Anlage 2 genannte Rufnummer entgegen. Bei Störungen, die den Betrieb der Leitwarte oder der Serverräume gefährden, beginnt die Störungsbeseitigung vor Ort spätestens vier Stunden nach Eingang der Meldung.</text:p>
<text:p text:style-name="Paragraph">(2)<text:tab/>Bei allen übrigen Störungen beträgt die Reaktionszeit einen Werktag. Überschreitet die Auftragnehmerin die vereinbarten Reaktionszeiten schuldhaft, so kann die Auftraggeberin für jede angefangene Stunde der Überschreitung eine Vertragsstrafe in Höhe von 0,1 % der jährlichen Vergütung verlangen, höchstens jedoch 5 % je Kalenderjahr.</text:p>
<text:p text:style-name="Clause">§ 3 Vergütung</text:p>
<text:p text:style-name="Paragraph">(1)<text:tab/>Für die Wartungsleistungen nach § 1 Abs. 2 erhält die Auftragnehmerin eine pauschale Vergütung von 18.600,00 € netto im Jahr, zahlbar in vierteljährlichen Teilbeträgen jeweils zum Quartalsende.</text:p>
<text:p text:style-name="Paragraph">(2)<text:tab/>Instandsetzungsarbeiten werden nach Aufwand zu den Stundensätzen und Materialzuschlägen der Preisliste (Anlage 3) abgerechnet. Fahrtkosten innerhalb des Stadtgebiets sind mit der Vergütung abgegolten.</text:p>
<text:p text:style-name="Clause">§ 4 Laufzeit und Kündigung</text:p>
<text:p text:style-name="Paragraph">(1)<text:tab/>Der Vertrag beginnt am 1. Juli 2024 und läuft zunächst bis zum 30. Juni 2027. Er verlängert sich jeweils um ein weiteres Jahr, wenn er nicht mit einer Frist von sechs Monaten zum Ende der Laufzeit gekündigt wird.</text:p>
<text:p text:style-name="Paragraph">(2)<text:tab/>Das Recht zur außerordentlichen Kündigung aus wichtigem Grund bleibt unberührt. Ein wichtiger Grund liegt für die Auftraggeberin insbesondere vor, wenn</text:p>
<text:p text:style-name="Item">a)<text:tab/>die Auftragnehmerin die vereinbarten Reaktionszeiten innerhalb von zwölf Monaten dreimal schuldhaft überschritten hat, oder</text:p>
<text:p text:style-name="Item">b)<text:tab/>über das Vermögen der Auftragnehmerin das Insolvenzverfahren eröffnet oder dessen Eröffnung mangels Masse abgelehnt wird.</text:p>
</office:text></office:body>
</office:document>
EOF
  } >"$work/contract-clauses.fodt"
  office_to_pdf "$work/contract-clauses.fodt"
  cp "$work/contract-clauses.pdf" "$pdf/"
  rm -rf "$work"
fi

# A PDF form from Writer: labels beside text fields that hold values, a drop-down list and a
# combo box with a chosen entry, and two check boxes, one checked, exported as AcroForm
# fields whose values and appearances carry the text.
if [ ! -s "$pdf/form-fillable.pdf" ]; then
  work=$(mktemp -d)
  { flat_document text; cat <<'EOF'
<office:font-face-decls>
 <style:font-face style:name="Liberation Sans" svg:font-family="'Liberation Sans'" style:font-family-generic="swiss" style:font-pitch="variable"/>
</office:font-face-decls>
<office:styles>
 <style:default-style style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0cm" fo:margin-bottom="0.25cm"/>
  <style:text-properties style:font-name="Liberation Sans" fo:font-size="10pt" fo:language="de" fo:country="DE"/>
 </style:default-style>
 <style:style style:name="Standard" style:family="paragraph"/>
 <style:style style:name="Title" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0.4cm"/>
  <style:text-properties fo:font-size="16pt" fo:font-weight="bold" fo:color="#385723"/>
 </style:style>
 <style:style style:name="Heading" style:family="paragraph">
  <style:paragraph-properties fo:margin-top="0.4cm" fo:margin-bottom="0.25cm" fo:border-bottom="0.5pt solid #385723" fo:padding-bottom="0.05cm"/>
  <style:text-properties fo:font-size="11pt" fo:font-weight="bold"/>
 </style:style>
 <style:style style:name="Field" style:family="paragraph">
  <style:paragraph-properties fo:margin-bottom="0.3cm">
   <style:tab-stops><style:tab-stop style:position="4cm"/></style:tab-stops>
  </style:paragraph-properties>
 </style:style>
 <style:style style:name="Small" style:family="paragraph">
  <style:text-properties fo:font-size="8pt" fo:color="#555555"/>
 </style:style>
</office:styles>
<office:automatic-styles>
 <style:page-layout style:name="A4">
  <style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-top="2cm" fo:margin-bottom="2cm" fo:margin-left="2.5cm" fo:margin-right="2cm"/>
 </style:page-layout>
 <style:style style:name="Control" style:family="graphic">
  <style:graphic-properties style:vertical-pos="middle" style:vertical-rel="text"/>
 </style:style>
</office:automatic-styles>
<office:master-styles>
 <style:master-page style:name="Standard" style:page-layout-name="A4"/>
</office:master-styles>
<office:body><office:text>
<office:forms form:automatic-focus="false" form:apply-design-mode="false">
 <form:form form:name="Stammdaten" form:control-implementation="ooo:com.sun.star.form.component.Form">
  <form:text form:name="Kundennummer" xml:id="customer" form:id="customer" form:control-implementation="ooo:com.sun.star.form.component.TextField" form:current-value="K-48217" form:value="K-48217"/>
  <form:text form:name="Firma" xml:id="company" form:id="company" form:control-implementation="ooo:com.sun.star.form.component.TextField" form:current-value="Bäckerei Sommerfeld OHG" form:value="Bäckerei Sommerfeld OHG"/>
  <form:text form:name="Ansprechpartner" xml:id="person" form:id="person" form:control-implementation="ooo:com.sun.star.form.component.TextField" form:current-value="Katrin Sommerfeld" form:value="Katrin Sommerfeld"/>
  <form:text form:name="Strasse" xml:id="street" form:id="street" form:control-implementation="ooo:com.sun.star.form.component.TextField" form:current-value="Große Bäckerstraße 17" form:value="Große Bäckerstraße 17"/>
  <form:text form:name="Ort" xml:id="town" form:id="town" form:control-implementation="ooo:com.sun.star.form.component.TextField" form:current-value="18055 Rostock" form:value="18055 Rostock"/>
  <form:text form:name="EMail" xml:id="mail" form:id="mail" form:control-implementation="ooo:com.sun.star.form.component.TextField" form:current-value="buchhaltung@sommerfeld.example" form:value="buchhaltung@sommerfeld.example"/>
  <form:listbox form:name="Versand" xml:id="delivery" form:id="delivery" form:control-implementation="ooo:com.sun.star.form.component.ListBox" form:dropdown="true" form:size="1">
   <form:option form:label="per Post"/>
   <form:option form:label="per E-Mail (PDF)" form:selected="true" form:current-selected="true"/>
   <form:option form:label="über das Kundenportal"/>
  </form:listbox>
  <form:combobox form:name="Zahlungsziel" xml:id="terms" form:id="terms" form:control-implementation="ooo:com.sun.star.form.component.ComboBox" form:dropdown="true" form:current-value="30 Tage netto" form:value="30 Tage netto">
   <form:item form:label="sofort"/>
   <form:item form:label="14 Tage netto"/>
   <form:item form:label="30 Tage netto"/>
  </form:combobox>
  <form:checkbox form:name="Lastschrift" xml:id="debit" form:id="debit" form:control-implementation="ooo:com.sun.star.form.component.CheckBox" form:label="SEPA-Lastschrift erteilen" form:current-state="checked" form:state="checked"/>
  <form:checkbox form:name="Papier" xml:id="paper" form:id="paper" form:control-implementation="ooo:com.sun.star.form.component.CheckBox" form:label="Zusätzlich Rechnung auf Papier" form:current-state="unchecked" form:state="unchecked"/>
 </form:form>
</office:forms>
<text:p text:style-name="Title">Änderung der Kundendaten</text:p>
<text:p>Bitte prüfen Sie Ihre Angaben, ändern Sie, was nicht mehr stimmt, und senden Sie uns das Formular zurück. Die Änderungen gelten ab der nächsten Rechnung.</text:p>
<text:p text:style-name="Heading">Kunde</text:p>
EOF
    # A label, then its field as a character in the line.
    while IFS='|' read -r label id width; do
      printf '<text:p text:style-name="Field">%s<text:tab/><draw:control draw:style-name="Control" draw:control="%s" text:anchor-type="as-char" svg:width="%s" svg:height="0.6cm"/></text:p>\n' "$label" "$id" "$width"
    done <<'EOF'
Kundennummer:|customer|3cm
Firma:|company|9cm
Ansprechpartner:|person|9cm
Straße:|street|9cm
PLZ und Ort:|town|9cm
E-Mail:|mail|9cm
EOF
    cat <<'EOF'
<text:p text:style-name="Heading">Rechnung und Zahlung</text:p>
<text:p text:style-name="Field">Rechnungsversand:<text:tab/><draw:control draw:style-name="Control" draw:control="delivery" text:anchor-type="as-char" svg:width="6cm" svg:height="0.6cm"/></text:p>
<text:p text:style-name="Field">Zahlungsziel:<text:tab/><draw:control draw:style-name="Control" draw:control="terms" text:anchor-type="as-char" svg:width="6cm" svg:height="0.6cm"/></text:p>
<text:p text:style-name="Field"><text:tab/><draw:control draw:style-name="Control" draw:control="debit" text:anchor-type="as-char" svg:width="9cm" svg:height="0.6cm"/></text:p>
<text:p text:style-name="Field"><text:tab/><draw:control draw:style-name="Control" draw:control="paper" text:anchor-type="as-char" svg:width="9cm" svg:height="0.6cm"/></text:p>
<text:p text:style-name="Small">Kornmühle Warnow GmbH · Mühlenweg 3 · 18069 Rostock · Kundenservice 0381 4420-0</text:p>
</office:text></office:body>
</office:document>
EOF
  } >"$work/form-fillable.fodt"
  office_to_pdf "$work/form-fillable.fodt"
  cp "$work/form-fillable.pdf" "$pdf/"
  rm -rf "$work"
fi

# A price list without rules as a plain text file in fixed columns, printed by enscript and
# turned into PDF by Ghostscript: 24 articles in five columns, some descriptions nearly as
# wide as their column.
if [ ! -s "$pdf/pricelist-plain.pdf" ]; then
  work=$(mktemp -d)
  python3 - "$work/pricelist-plain.txt" <<'EOF'
import sys
# name, unit, pack quantity, price in pence
items = """\
Copier paper A4, 80 g/m², white|ream|5|2345
Copier paper A3, 80 g/m², white|ream|5|4590
Recycled paper A4, 80 g/m², 100 % post-consumer|ream|5|2675
Lever arch file A4, 80 mm spine, recycled board, blue|each|10|1890
Ring binder A4, 2 rings, 25 mm, polypropylene|each|10|1240
Suspension files for filing cabinets, foolscap, green|box|50|2150
Document wallets A4, manilla, 250 g/m²|box|50|1675
Ballpoint pen, medium, blue|box|50|895
Gel ink pen, retractable, 0.7 mm, black|box|12|1080
Highlighter, chisel tip, assorted colours|pack|6|545
Whiteboard marker, bullet tip, black|pack|10|985
Correction tape 5 mm × 8 m|pack|10|1490
Sticky notes 76 × 76 mm, yellow|pack|12|760
Stapler, full strip, 25 sheets|each|1|1399
Staples 26/6, galvanised|box|5000|189
Heavy-duty hole punch, 2 holes, 65 sheets, paper guide|each|1|4250
Desk tray A4, stackable, smoke grey|each|6|1620
Laminating pouches A4, 2 × 125 micron, gloss|box|100|1895
Laser labels A4, 21 a sheet, 63.5 × 38.1 mm|box|100|2490
Envelopes C4, self-seal, window, 100 g/m²|box|250|3450
Envelopes DL, peel and seal, no window|box|500|2280
Toner cartridge, black, high yield, 9,000 pages|each|1|8990
Toner cartridges, colour set (cyan, magenta, yellow)|set|1|21450
Shredder bags for strip-cut shredders, 120 l|roll|50|1325
"""
line = "%-8s   %-54s   %-5s   %5s   %9s\n"
with open(sys.argv[1], "w", encoding="latin-1") as out:
    out.write("NORTHGATE OFFICE SUPPLIES LTD\nTrade price list No. 14, valid from 1 April 2024\n"
              "All prices in GBP, excluding VAT\n\n")
    out.write(line % ("Art. no.", "Description", "Unit", "Pack", "Price"))
    for number, item in enumerate(items.splitlines()):
        name, unit, pack, pence = item.split("|")
        out.write(line % ("NG-%04d" % (1020 + 15 * number), name, unit, pack, "%d.%02d" % divmod(int(pence), 100)))
EOF
  enscript -q -M A4 -f Courier9 -b 'Northgate Office Supplies|Price list 14|Page $% of $=' \
    -p "$work/pricelist-plain.ps" "$work/pricelist-plain.txt"
  ps2pdf "$work/pricelist-plain.ps" "$work/pricelist-plain.pdf"
  cp "$work/pricelist-plain.pdf" "$pdf/"
  rm -rf "$work"
fi

# A German invoice set by groff and tbl: the items in a table with thin black rules around
# every cell (tbl's allbox), amounts aligned right, totals under the last column.
if [ ! -s "$pdf/invoice-ruled.pdf" ]; then
  work=$(mktemp -d)
  cat >"$work/invoice-ruled.ms" <<'EOF'
.nr PS 10
.nr VS 12
.nr HM 2c
.ds CH
.LP
.ad r
\s[16]\fBElektro Kaiser GmbH\fP\s0
.br
Hauptstraße 41 · 34117 Kassel · Telefon 0561 70 44 10
.br
.ad b
.sp 2
.nf
\s[7]Elektro Kaiser GmbH · Hauptstraße 41 · 34117 Kassel\s0
.sp 0.3
Praxis Dr. med. Hanna Vogt
Wilhelmshöher Allee 88
34119 Kassel
.fi
.sp 2
.TS
tab(;) expand;
l r.
Kundennummer: 30 512;Rechnungsnummer: RE-24-0892
Auftrag vom: 05.02.2024;Rechnungsdatum: 29.02.2024
.TE
.sp
\s[14]\fBRechnung RE-24-0892\fP\s0
.LP
Sehr geehrte Frau Dr. Vogt,
.LP
für die Erneuerung der Elektroinstallation im Behandlungsraum 2 berechnen wir Ihnen:
.sp 0.5
.TS
allbox tab(;);
cb cb cb cb cb cb
r r l lx r r.
Pos.;Menge;Einheit;Bezeichnung;Einzelpreis;Gesamt
1;14;Stück;Steckdose, Schuko, reinweiß, unterputz;12,40 €;173,60 €
2;6;Stück;LED-Einbauleuchte 12 W, 4000 K;38,90 €;233,40 €
3;120;Meter;Mantelleitung NYM-J 3×1,5 mm²;1,15 €;138,00 €
4;1;Stück;FI/LS-Schalter B16, 30 mA;64,50 €;64,50 €
5;2;Stück;Dimmer für LED, unterputz;49,00 €;98,00 €
6;18,5;Std.;Montage Elektriker;62,00 €;1.147,00 €
7;4;Std.;Prüfung nach DIN VDE 0105-100, Protokoll;68,00 €;272,00 €
8;1;psch.;Anfahrt und Kleinmaterial;45,00 €;45,00 €
.T&
r s s s s r.
Nettobetrag;2.171,50 €
Umsatzsteuer 19 %;412,59 €
\fBRechnungsbetrag\fP;\fB2.584,09 €\fP
.TE
.LP
Bitte überweisen Sie den Betrag bis zum 14.03.2024 ohne Abzug auf unser Konto bei der Kasseler Sparkasse, IBAN DE44 5205 0353 0001 2345 67. Das Prüfprotokoll liegt dieser Rechnung bei.
.LP
Mit freundlichen Grüßen
.sp 2
Markus Kaiser
EOF
  groff -k -t -ms -Tpdf "$work/invoice-ruled.ms" >"$work/invoice-ruled.pdf"
  cp "$work/invoice-ruled.pdf" "$pdf/"
  rm -rf "$work"
fi
# A scan: the DIN letter as a scanner delivers it, each page in grey at 150 dpi, turned by
# 0.6 degrees, with grain, as an image-only PDF. Its words are measured against the letter
# it was made from, kept in originals/.
if [ ! -s "$pdf/scan-letter.pdf" ] && [ -s "$pdf/letter-din.pdf" ]; then
  work=$(mktemp -d)
  mkdir -p "$here/originals"
  cp "$pdf/letter-din.pdf" "$here/originals/scan-letter.pdf"
  pdftoppm -gray -r 150 "$pdf/letter-din.pdf" "$work/page"
  for page in "$work"/page-*.pgm; do
    pnmrotate -background=white -0.6 "$page" | pamcut -width=1240 -height=1754 -left=0 -top=0 >"$page.turned"
  done
  python3 - "$pdf/scan-letter.pdf" "$work"/page-*.pgm.turned <<'EOF'
import random, sys, zlib
random.seed(26)
out, pages = sys.argv[1], sys.argv[2:]
objects = []
def add(body):
    objects.append(body)
    return len(objects)
kids = []
pages_id = len(pages) * 3 + 2
for path in pages:
    data = open(path, "rb").read()
    fields = data.split(maxsplit=4)
    width, height, pixels = int(fields[1]), int(fields[2]), bytearray(fields[4])
    grain = bytes(random.randint(0, 24) for _ in range(4093))
    for i in range(len(pixels)):
        pixels[i] = max(0, min(255, pixels[i] + grain[i % 4093] - 12))
    stream = zlib.compress(bytes(pixels))
    image = add(b"<< /Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceGray "
                b"/BitsPerComponent 8 /Filter /FlateDecode /Length %d >>\nstream\n%s\nendstream"
                % (width, height, len(stream), stream))
    content = b"q 595.28 0 0 841.89 0 0 cm /Im0 Do Q"
    contents = add(b"<< /Length %d >>\nstream\n%s\nendstream" % (len(content), content))
    kids.append(add(b"<< /Type /Page /Parent %d 0 R /MediaBox [0 0 595.28 841.89] /Contents %d 0 R "
                    b"/Resources << /XObject << /Im0 %d 0 R >> >> >>" % (pages_id, contents, image)))
catalog = add(b"<< /Type /Catalog /Pages %d 0 R >>" % pages_id)
add(b"<< /Type /Pages /Kids [%s] /Count %d >>" % (b" ".join(b"%d 0 R" % k for k in kids), len(kids)))
pdf, offsets = bytearray(b"%PDF-1.4\n"), []
for number, body in enumerate(objects, 1):
    offsets.append(len(pdf))
    pdf += b"%d 0 obj\n%s\nendobj\n" % (number, body)
xref = len(pdf)
pdf += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
pdf += b"".join(b"%010d 00000 n \n" % o for o in offsets)
pdf += b"trailer\n<< /Size %d /Root %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, catalog, xref)
open(out, "wb").write(pdf)
EOF
  rm -rf "$work"
fi
ls -1 "$pdf"
