#!/usr/bin/env bash
# Fills bench/corpus/pdf/ with real documents from Debian's documentation packages (LaTeX,
# DocBook, Sphinx; Greek, Russian, Arabic, Chinese, mathematics, slides) and with documents
# that LibreOffice makes here from text the script writes (a licence text, a price list
# exported from Calc, a German invoice and a Hebrew letter from Writer). The packages are
# downloaded and only the wanted files unpacked, not installed, so nothing on the machine
# changes but the tools this needs: the readers measure.py uses (LibreOffice, pandoc,
# poppler) and the fonts LibreOffice needs to draw Arabic and Chinese text it reads back.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cache=$here/cache
pdf=$here/pdf

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
tools=(python3 poppler-utils qpdf libreoffice-writer-nogui libreoffice-calc-nogui pandoc
       fonts-dejavu-core fonts-liberation fonts-hosny-amiri fonts-wqy-microhei)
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
ls -1 "$pdf"
