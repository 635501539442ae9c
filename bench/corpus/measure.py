#!/usr/bin/env python3
"""Converts the first pages of every corpus PDF with FVAGENT and reads each result twice, as a
user's programs would: LibreOffice opens it under its ".doc" name and renders it to PDF, which
pdftotext reads; pandoc reads it as RTF into plain text. Each reading is compared with
pdftotext's reading of the source (the reference): recall (share of the source's words that
come back), precision (share of the words read that are in the source, counted as multisets),
order (share of the source's words that come back in their order) and, for LibreOffice, the
pages it lays out against the pages converted and pos, the median distance in points between
a word's bottom-left corner on its source page and in the rendering (words paired as for order, on
pdftotext's word boxes; a word on another page than its source page is infinitely far), and
rows, the share of the source's table rows whose cells stay on one row (see table_rows and
kept; a document without table rows has none).

usage: bench/corpus/measure.py [--agent build/agent/FVAGENT] [--pages 6] [--keep DIR]
                               [--corpus DIR] [--timeout SECONDS]
                               [--only NAME ...] [--json FILE] [--rows-detail]
                               [-- FVAGENT options such as --mode=1 --tab]
       bench/corpus/measure.py --compare OLD.json NEW.json

--corpus DIR measures the PDFs that DIR's manifest.tsv lists (file, pages, class, producer,
what, origin) instead of bench/corpus/pdf, such as the broad corpus in ../shared/corpus, and
adds a table per class: the means over the documents with text of LibreOffice's text export
(recall and order), of its rendering and of pandoc (F1, the harmonic mean of recall and
precision), the documents whose pages out equal their pages in, FVAGENT's exit statuses
(0, 255, other: a conversion past its time is other and reads nothing), the median pos and
the longest time a page and the largest peak memory of a conversion. A conversion may take
--timeout seconds a page (default 10).

--rows-detail prints every table row that LibreOffice's rendering does not keep, with the
page and top of each cell's words there. --compare prints the figures of two saved runs side
by side and marks every figure that got worse by more than 0.005 (for pages: whose ratio of
pages out to pages in moved that much further from 1; for pos: that grew by more than 0.5
point; rows only where both runs have it); it exits with status 1 when one did.
"""
import argparse
import collections
import difflib
import html
import json
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
READERS = ("libreoffice", "lotext", "pandoc")
FIGURES = ("recall", "precision", "order")
WORSE_BY = 0.005
READING_TIME = 60
POS_WORSE_BY = 0.5

# Arabic letters, marks and presentation forms.
ARABIC = re.compile("[\u0600-\u06ff\u0750-\u077f\u08a0-\u08ff\ufb50-\ufdff\ufe70-\ufeff]")
TATWEEL = "\u0640"
# Ideographs and kana are written without spaces between words: each counts as a word. So
# does each letter of Thai, Lao, Khmer and Myanmar, also written without spaces, with its
# marks: a reader wraps their lines wherever it likes, and a word taken as the run between
# spaces would be the run between line ends.
CJK = re.compile("([\u2e80-\u2fdf\u3040-\u30ff\u31c0-\u31ff\u3400-\u4dbf\u4e00-\u9fff"
                 "\uf900-\ufaff\U00020000-\U0003ffff\u0e00-\u0eff\u1000-\u109f\u1780-\u17ff])")


# pdftotext -bbox: a page, or a word with its box. A word's place is its left edge and its
# bottom: the bottom follows the baseline in any face, while the top moves with the face's
# ascent, which differs between the source's fonts and the reader's. The top and the right
# edge serve only to tell the rows of tables.
BOX = re.compile(r'<page width="(?P<width>[-\d.]+)" height="(?P<height>[-\d.]+)">|<word xMin="(?P<x>[-\d.]+)" '
                 r'yMin="(?P<top>[-\d.]+)" xMax="(?P<right>[-\d.]+)" yMax="(?P<y>[-\d.]+)">(?P<text>[^<]*)</word>')

# Table rows: words share a line when their bottoms are this close (points), a gap wider than
# CELL_GAP word heights parts cells, cells line up when their edges are this close (points),
# and the line a row lines up with is at most NEAR word heights above or below it.
SAME_LINE = 2.0
CELL_GAP = 1.2
ALIGNED = 2.0
NEAR = 5


def is_mark(char):
    return unicodedata.category(char).startswith("M")


def is_word_char(char):
    # Letters, digits and marks: \w would leave out the vowel marks of Arabic and Hebrew and
    # the vowel signs of Indic scripts, and so strip them from a word's end. Greek's spacing
    # breathings and accents, which TeX sets before a capital, belong to the word too.
    return unicodedata.category(char)[0] in "LNM" or "\u1fbd" <= char <= "\u1ffe" or char in "\u0384\u0385"


def normalise(word):
    if ARABIC.search(word):
        # Presentation forms (what some PDFs map their glyphs to) to the base letters, and
        # the tatweel that only stretches a joined word away.
        word = unicodedata.normalize("NFKC", word).replace(TATWEEL, "")
    start, end = 0, len(word)
    while start < end and not is_word_char(word[start]):
        start += 1
    while end > start and not is_word_char(word[end - 1]):
        end -= 1
    return word[start:end]


def placed_words(pieces):
    """The words of a reading given as (text, place) pieces, each word with the place of the
    piece it came from: a piece's place is (page, left, bottom, right, top) or None, a word's
    (page, left, bottom, top, index of its piece). A piece that splits into several words (a
    run of ideographs) spreads them along its width."""
    found = []
    for number, (text, place) in enumerate(pieces):
        # pdftotext writes an accent that TeX drew apart as a combining mark after its
        # letter: compare composed letters, whichever way each side wrote them.
        text = unicodedata.normalize("NFC", text)
        # Format characters carry no letters: the bidirectional embeddings pdftotext puts
        # around right-to-left lines, soft hyphens, joiners.
        text = "".join(c for c in text if unicodedata.category(c) != "Cf")
        # A word processor draws a dot leader as dots without spaces, which would glue a
        # contents entry to its page number: a run of dots parts words on either side.
        text = re.sub(r"\.{2,}", " ", text)
        tokens = CJK.sub(r" \1 ", text).split()
        for index, token in enumerate(tokens):
            # A vowel mark or accent that a reader wrote apart from its letter (pdftotext
            # does so with vocalised Arabic) belongs to the word before it.
            if found and is_mark(token[0]):
                found[-1][0] += token
            else:
                found.append([token, place and spread(place, index, len(tokens)) + (number,)])
    return [(word, place) for word, place in ((normalise(t), p) for t, p in found) if word]


def spread(place, index, count):
    page, x, y, right, top = place
    return page, x + (right - x) * index / count, y, top


def words(text):
    """The words of a reading, compared as they are written (no case folding)."""
    return [word for word, _ in placed_words([(text, None)])]


def reading(command):
    """What a reading program writes; nothing when it fails or runs past READING_TIME (a
    damaged source may inflate without end in pdftotext too)."""
    try:
        return subprocess.run(command, capture_output=True, text=True, errors="replace",
                              timeout=READING_TIME).stdout
    except subprocess.TimeoutExpired:
        return ""


def pdf_pages(path):
    info = reading(["pdfinfo", path])
    match = re.search(r"^Pages:\s+(\d+)", info, re.M)
    return int(match.group(1)) if match else 0


def pdf_words(path, last_page):
    return words(reading(["pdftotext", "-f", "1", "-l", str(last_page), path, "-"]))


def pdf_boxes(path, last_page):
    """pdftotext's word boxes on the first pages, each as its text and its place (page index,
    left, bottom, right, top in points), and the pages' sizes (width, height). They come as
    drawn, so a right-to-left word is spelt backwards: it still pairs with the same word drawn
    in the rendering."""
    pieces, sizes = [], []
    for match in BOX.finditer(reading(["pdftotext", "-bbox", "-f", "1", "-l", str(last_page), path, "-"])):
        page = len(sizes) - 1
        if match.group("width"):
            sizes.append((float(match.group("width")), float(match.group("height"))))
        else:
            pieces.append((html.unescape(match.group("text")),
                           (page, float(match.group("x")), float(match.group("y")),
                            float(match.group("right")), float(match.group("top")))))
    return pieces, sizes


def shrinking(source_sizes, rendered_sizes):
    """For each source page, the factor by which the rendering shrinks it as a whole (a page
    larger than a word processor's paper), or 1."""
    factors = []
    for (width, height), (out_width, out_height) in zip(source_sizes, rendered_sizes):
        across, down = out_width / width if width else 1, out_height / height if height else 1
        factors.append(across if across < 0.99 and abs(across - down) < 0.01 * across else 1)
    return factors


def pandoc_words(document):
    # The document keeps the ".doc" name users get; pandoc is told it is RTF and reads it
    # from standard input, so that the name cannot make it guess another format.
    with open(document, "rb") as rtf:
        try:
            run = subprocess.run(["pandoc", "-f", "rtf", "-t", "plain", "--wrap=none"], stdin=rtf,
                                 capture_output=True, timeout=600)
        except subprocess.TimeoutExpired:
            return None
    if run.returncode != 0:
        return None
    return words(run.stdout.decode("utf-8", errors="replace"))


def common(source, result):
    have = collections.Counter(result)
    return sum(min(n, have[w]) for w, n in collections.Counter(source).items())


def order(source, result):
    matcher = difflib.SequenceMatcher(None, source, result, autojunk=False)
    return sum(block.size for block in matcher.get_matching_blocks()) / max(1, len(source))


def pairs(source, result):
    """The words of two placed readings paired in order: for each paired source word's index,
    the index of its word in the result."""
    matcher = difflib.SequenceMatcher(None, [w for w, _ in source], [w for w, _ in result],
                                      autojunk=False)
    return {block.a + i: block.b + i for block in matcher.get_matching_blocks() for i in range(block.size)}


def pairs_moved(source, result, paired):
    """The pairs, with the words left over paired in order again, pass after pass, so that a
    column of a table that one reading takes apart from its rows (pdftotext reads a table
    column by column where it sees gutters) still pairs with its words in the other."""
    paired = dict(paired)
    while True:
        taken = set(paired.values())
        source_left = [a for a in range(len(source)) if a not in paired]
        result_left = [b for b in range(len(result)) if b not in taken]
        more = pairs([source[a] for a in source_left], [result[b] for b in result_left])
        if not more:
            return paired
        paired.update((source_left[a], result_left[b]) for a, b in more.items())


def positions(source, result, paired, factors):
    """The median distance between the bottom-left corners of the paired words, a source word
    taken where its page shrunk as a whole puts it, and how many were paired; a word that
    moved to another page is infinitely far."""
    distances = [distance(shrunk(source[a][1], factors), result[b][1]) for a, b in paired.items()]
    return {"pos": statistics.median(distances) if distances else math.inf, "matched": len(distances)}


def shrunk(place, factors):
    page, x, y, top = place[:4]
    factor = factors[page] if 0 <= page < len(factors) else 1
    return (page, x * factor, y * factor, top * factor) + tuple(place[4:])


def distance(was, now):
    if was[0] != now[0]:
        return math.inf
    return math.hypot(now[1] - was[1], now[2] - was[2])


def table_rows(boxes, words):
    """The table rows of a source's pages: each a list of cells left to right, each cell the
    indices of its words. A line is the word boxes of a page whose bottoms lie within
    SAME_LINE of its first, read left to right, and parts into cells at gaps wider than
    CELL_GAP times its median word height (punctuation, such as a dot leader, stays in the
    geometry, but a cell without a word is left out). A line of three cells or more is a
    table row when the nearest such line above or below it, at most NEAR heights away, has
    cells that line up with at least two of its cells and half of them (left edges with left
    edges, or right with right), so that a prose line with a wide gap does not count."""
    of_box = collections.defaultdict(list)
    for index, (_, place) in enumerate(words):
        of_box[place[4]].append(index)
    by_page = collections.defaultdict(list)
    for index, (_, (page, _, bottom, _, _)) in enumerate(boxes):
        by_page[page].append((bottom, index))
    rows = []
    for page in sorted(by_page):
        candidates = []
        for line in lines(sorted(by_page[page]), boxes):
            cells = [c for c in cells_of(line, boxes) if any(of_box[b] for b in c)]
            if len(cells) >= 3:
                edges = [(min(boxes[b][1][1] for b in c), max(boxes[b][1][3] for b in c)) for c in cells]
                candidates.append((boxes[line[0]][1][2], height(line, boxes), cells, edges))
        for index, (bottom, size, cells, edges) in enumerate(candidates):
            neighbours = candidates[max(0, index - 1):index] + candidates[index + 1:index + 2]
            if any(abs(near_bottom - bottom) <= NEAR * size
                   and lined_up(edges, near_edges) >= max(2, (len(cells) + 1) // 2)
                   for near_bottom, _, _, near_edges in neighbours):
                rows.append([[w for b in cell for w in of_box[b]] for cell in cells])
    return rows


def lines(bottoms, boxes):
    """The lines of a page's (bottom, box index) pairs, sorted by bottom: each the indices of
    its boxes from left to right."""
    found = []
    for bottom, index in bottoms:
        if not found or bottom - boxes[found[-1][0]][1][2] > SAME_LINE:
            found.append([])
        found[-1].append(index)
    return [sorted(line, key=lambda b: boxes[b][1][1]) for line in found]


def height(line, boxes):
    return statistics.median(boxes[b][1][2] - boxes[b][1][4] for b in line)


def cells_of(line, boxes):
    gap = CELL_GAP * height(line, boxes)
    cells, right = [], -math.inf
    for index in line:
        _, (_, left, _, end, _) = boxes[index]
        if left - right > gap:
            cells.append([])
        cells[-1].append(index)
        right = max(right, end)
    return cells


def lined_up(edges, others):
    return sum(any(abs(left - l) <= ALIGNED or abs(right - r) <= ALIGNED for l, r in others)
               for left, right in edges)


def kept(row, source, paired, result):
    """Whether a table row's cells stay on one row in the result, its words paired as by
    pairs_moved and row_pairs: every cell has a paired word, all on one page, the cells'
    vertical extents (their paired words' highest top to lowest bottom, so that a cell may
    wrap) overlap, and the cells come left to right."""
    paired = row_pairs(row, source, paired, result)
    places = [[result[paired[w]][1] for w in cell if w in paired] for cell in row]
    if not all(places) or len({place[0] for cell in places for place in cell}) > 1:
        return False
    tops = [min(place[3] for place in cell) for cell in places]
    bottoms = [max(place[2] for place in cell) for cell in places]
    lefts = [min(place[1] for place in cell) for cell in places]
    return max(tops) < min(bottoms) and all(a < b for a, b in zip(lefts, lefts[1:]))


def row_pairs(row, source, paired, result):
    """The pairs of a row's words, where a word that the row holds more than once (a unit
    price that is also the total), which the pairing may have taken crosswise, pairs from left
    to right with the words it took for them."""
    same = collections.defaultdict(list)
    for word in (w for cell in row for w in cell if w in paired):
        same[source[word][0]].append(word)
    mine = {}
    for words in same.values():
        mine.update(zip(words, sorted((paired[w] for w in words), key=lambda b: result[b][1][:2])))
    return mine


def figures(source, result):
    shared = common(source, result)
    return {"words": len(result), "recall": shared / max(1, len(source)),
            "precision": shared / max(1, len(result)), "order": order(source, result)}


def totals(documents):
    """Figures over all documents: recall and order weighted by the source's words (a failed
    reading counts as returning none of them), precision by the words read, pos the median of
    the documents' medians (a failed reading's is infinite), so that every document weighs
    the same whatever its length, and rows the rows kept of all the table rows (a failed
    reading keeps none)."""
    result = {"pages": sum(d["pages"] for d in documents.values()),
              "words": sum(d["words"] for d in documents.values()),
              "table_rows": sum(d["table_rows"] for d in documents.values())}
    for reader in READERS:
        read = [d for d in documents.values() if d.get(reader)]
        source_words = max(1, result["words"])
        read_words = sum(d[reader]["words"] for d in read)
        total = {"words": read_words,
                 "recall": sum(d[reader]["recall"] * d["words"] for d in read) / source_words,
                 "precision": sum(d[reader]["precision"] * d[reader]["words"] for d in read)
                 / max(1, read_words),
                 "order": sum(d[reader]["order"] * d["words"] for d in read) / source_words}
        if reader == "libreoffice":
            total["out"] = sum(d[reader]["out"] for d in read)
            total["pos"] = statistics.median([(d[reader] or {}).get("pos", math.inf)
                                              for d in documents.values()])
            total["matched"] = sum(d[reader]["matched"] for d in read)
            total["rows_kept"] = sum(d[reader]["rows_kept"] for d in read)
            total["rows"] = total["rows_kept"] / result["table_rows"] if result["table_rows"] else None
        result[reader] = total
    return result


def row(name, entry):
    line = "%-20s %5d %5s %7d" % (name, entry["pages"], (entry.get("libreoffice") or {}).get("out", "-"),
                                  entry["words"])
    for reader in READERS:
        got = entry.get(reader)
        width = 43 if reader == "libreoffice" else 20
        line += " |" + (" %6.4f %6.4f %6.4f" % tuple(got[f] for f in FIGURES) if got else
                        "%-*s" % (width, "   failed"))
        if got and reader == "libreoffice":
            line += " %6.1f %6s %7d" % (got["pos"], share(got["rows"]), got["matched"])
    return line


def share(figure):
    return "-" if figure is None else "%.4f" % figure


def header():
    return ("%-20s %5s %5s %7s | %-42s | %-20s | %-20s\n%-20s %5s %5s %7s | %6s %6s %6s %6s %6s %7s | %6s %6s %6s"
            " | %6s %6s %6s" %
            ("", "", "", "", "LibreOffice rendering", "LibreOffice text", "pandoc", "document", "pages", "out",
             "words", "recall", "prec", "order", "pos", "rows", "matched", "recall", "prec", "order",
             "recall", "prec", "order"))


def corpus_documents(args):
    """The documents to measure, each as (name, path, class): the manifest's of --corpus, or
    the fetched corpus's, whose documents have no class."""
    if args.corpus:
        with open(os.path.join(args.corpus, "manifest.tsv"), encoding="utf-8") as manifest:
            rows = [line.rstrip("\n").split("\t") for line in manifest][1:]
        found = [(r[0][:-4], os.path.join(args.corpus, r[0]), r[2]) for r in rows if r and r[0].endswith(".pdf")]
    else:
        corpus = os.path.join(HERE, "pdf")
        names = sorted(n for n in os.listdir(corpus) if n.endswith(".pdf")) if os.path.isdir(corpus) else []
        found = [(n[:-4], os.path.join(corpus, n), None) for n in names]
    if args.only:
        found = [d for d in found if any(part in d[0] for part in args.only)]
    if not found:
        sys.exit("no corpus: run bench/corpus/fetch.sh first, or name one with --corpus")
    return found


def convert(args, source, last, document, work):
    """FVAGENT's exit status, wall seconds and peak memory in MiB for one document. A
    conversion past its time is killed and has status None."""
    pages = ["--pages=1-%d" % last if last > 1 else "--pages=1"] if last else []
    usage = os.path.join(work, "usage")
    command = ["/usr/bin/time", "-f", "%e %M", "-o", usage, "timeout", "-s", "KILL",
               str(args.timeout * max(1, last)), args.agent, "--src=" + source, "--dest=" + document]
    status = subprocess.run(command + pages + args.options, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL).returncode
    with open(usage) as figures_file:
        seconds, peak = figures_file.read().split()[-2:]
    return (None if status in (124, 137) else status), float(seconds), int(peak) / 1024


def render(work, documents_out):
    """LibreOffice's rendering to PDF and its text export of every converted document."""
    # Without a document to open, LibreOffice would wait for one.
    if not documents_out:
        return
    for target, folder in (("pdf", "rendered"), ("txt:Text", "text")):
        subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(work, "profile"), "--headless",
                        "--convert-to", target, "--outdir", os.path.join(work, folder)] + documents_out,
                       capture_output=True)


def text_words(path):
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8", errors="replace") as text:
        return words(text.read())


def measure(args):
    work = args.keep or tempfile.mkdtemp()
    os.makedirs(work, exist_ok=True)

    converted = {}
    for name, source, kind in corpus_documents(args):
        last = min(args.pages, pdf_pages(source))
        document = os.path.join(work, name + ".doc")
        converted[name] = (source, kind, last, document) + convert(args, source, last, document, work)
    render(work, [d for _, _, _, d, status, _, _ in converted.values() if status == 0])

    print(header())
    documents = {}
    for name, (source, kind, last, document, status, seconds, peak) in converted.items():
        # A scan is measured against the document it was made from.
        original = os.path.join(HERE, "originals", os.path.basename(source))
        reference = original if os.path.exists(original) else source
        last_read = last or 1
        expected = pdf_words(reference, last_read)
        boxes, source_sizes = pdf_boxes(reference, last_read)
        source_words = placed_words(boxes)
        rows = table_rows(boxes, source_words)
        entry = {"pages": last, "words": len(expected), "table_rows": len(rows), "status": status,
                 "class": kind, "seconds": seconds, "peak_mib": peak,
                 "libreoffice": None, "lotext": None, "pandoc": None}
        lost = []
        if status == 0:
            rendered = os.path.join(work, "rendered", name + ".pdf")
            if os.path.exists(rendered):
                out_pages = pdf_pages(rendered)
                rendered_boxes, rendered_sizes = pdf_boxes(rendered, out_pages)
                rendered_words = placed_words(rendered_boxes)
                paired = pairs(source_words, rendered_words)
                moved = pairs_moved(source_words, rendered_words, paired)
                lost = [r for r in rows if not kept(r, source_words, moved, rendered_words)]
                entry["libreoffice"] = dict(figures(expected, pdf_words(rendered, out_pages)), out=out_pages,
                                            **positions(source_words, rendered_words, paired,
                                                        shrinking(source_sizes, rendered_sizes)),
                                            rows_kept=len(rows) - len(lost),
                                            rows=(len(rows) - len(lost)) / len(rows) if rows else None)
            got = text_words(os.path.join(work, "text", name + ".txt"))
            if got is not None:
                entry["lotext"] = figures(expected, got)
            got = pandoc_words(document)
            if got is not None:
                entry["pandoc"] = figures(expected, got)
        documents[name] = entry
        print(row(name, entry) + ("" if status == 0 else "  (FVAGENT %s)" %
                                  ("past its time" if status is None else "status %d" % status)))
        if args.rows_detail and entry["libreoffice"]:
            for lost_row in lost:
                print(row_detail(lost_row, source_words, moved, rendered_words))
    result = {"agent": args.agent, "options": args.options, "pages": args.pages,
              "documents": documents, "all": totals(documents)}
    print(row("all", result["all"]))
    if args.corpus:
        print()
        print_classes(documents)
    if args.json:
        with open(args.json, "w", encoding="utf-8") as out:
            json.dump(result, out, indent=1, ensure_ascii=False)
            out.write("\n")


def f1(reading):
    if not reading or reading["recall"] + reading["precision"] == 0:
        return 0.0
    return 2 * reading["recall"] * reading["precision"] / (reading["recall"] + reading["precision"])


def class_figures(entries):
    """A class's figures: means over its documents with text, where a document without a
    reading (failed, or past its time) counts 0."""
    with_text = [e for e in entries if e["words"]] or [{}]
    mean = lambda value: statistics.mean(value(e) for e in with_text)
    converted = [e for e in entries if e["libreoffice"]]
    statuses = [e["status"] for e in entries]
    return {"docs": len(entries),
            "recall_text": mean(lambda e: (e.get("lotext") or {}).get("recall", 0.0)),
            "f1_rendered": mean(lambda e: f1(e.get("libreoffice"))),
            "f1_pandoc": mean(lambda e: f1(e.get("pandoc"))),
            "order": mean(lambda e: (e.get("lotext") or {}).get("order", 0.0)),
            "pages_kept": sum(e["libreoffice"]["out"] == e["pages"] for e in converted),
            "converted": len(converted),
            "exits": (statuses.count(0), statuses.count(255), len(statuses) - statuses.count(0) - statuses.count(255)),
            "pos": statistics.median([(e["libreoffice"] or {}).get("pos", math.inf) for e in entries]),
            "page_seconds": max(e["seconds"] / max(1, e["pages"]) for e in entries),
            "peak_mib": max(e["peak_mib"] for e in entries)}


def by_class(documents):
    classes = collections.defaultdict(list)
    for entry in documents.values():
        classes[entry.get("class") or "-"].append(entry)
    return {kind: class_figures(entries) for kind, entries in sorted(classes.items())}


CLASS_HEADER = "%-12s %4s %7s %7s %7s %7s %7s %8s %6s %8s %8s" % (
    "class", "docs", "recall", "F1 rend", "F1 pan", "order", "pages", "exits", "pos", "s/page", "MiB")


def class_row(kind, c):
    return "%-12s %4d %7.3f %7.3f %7.3f %7.3f %7s %8s %6.1f %8.2f %8.0f" % (
        kind, c["docs"], c["recall_text"], c["f1_rendered"], c["f1_pandoc"], c["order"],
        "%d/%d" % (c["pages_kept"], c["converted"]), "%d/%d/%d" % c["exits"], c["pos"], c["page_seconds"],
        c["peak_mib"])


def print_classes(documents):
    """recall and order from LibreOffice's text export, F1 from its rendering and from pandoc."""
    print(CLASS_HEADER)
    for kind, figures_of_class in by_class(documents).items():
        print(class_row(kind, figures_of_class))


def row_detail(cells, source, paired, result):
    """A table row that was not kept: its page and top in the source, then each cell's words
    and the pages and tops of their paired words in the result."""
    first = min((source[w][1] for cell in cells for w in cell), key=lambda place: place[3])
    paired = row_pairs(cells, source, paired, result)
    parts = []
    for cell in cells:
        where = sorted({(result[paired[w]][1][0] + 1, round(result[paired[w]][1][3])) for w in cell if w in paired})
        parts.append("%s (%s)" % (" ".join(source[w][0] for w in cell),
                                  ", ".join("p%d %d" % place for place in where) or "-"))
    return "    p%d %d: %s" % (first[0] + 1, round(first[3]), " | ".join(parts))


def compare(old_path, new_path):
    with open(old_path, encoding="utf-8") as old_file, open(new_path, encoding="utf-8") as new_file:
        old, new = json.load(old_file), json.load(new_file)
    print("old: %s %s\nnew: %s %s" % (old_path, " ".join(old.get("options", [])),
                                      new_path, " ".join(new.get("options", []))))
    print("%-20s %-11s %-9s %16s %16s %16s %10s %14s %16s" % ("document", "reader", "", "recall", "precision",
                                                              "order", "pages", "pos", "rows"))
    names = list(old["documents"]) + [n for n in new["documents"] if n not in old["documents"]]
    worse_count = 0
    for name in names + ["all"]:
        before = old["all"] if name == "all" else old["documents"].get(name)
        after = new["all"] if name == "all" else new["documents"].get(name)
        if before is None or after is None:
            print("%-20s only in the %s run" % (name, "new" if before is None else "old"))
            continue
        for reader in READERS:
            was, now = before.get(reader), after.get(reader)
            cells, flags = [], []
            for figure in FIGURES:
                if was is None and now is None:
                    cells.append("failed")
                    continue
                a = was[figure] if was else 0.0
                b = now[figure] if now else 0.0
                cells.append("%6.4f>%6.4f%s" % (a, b, "!" if b < a - WORSE_BY else " "))
                if b < a - WORSE_BY:
                    flags.append(figure)
            pages = pos = rows = ""
            if reader == "libreoffice":
                a = was["out"] / max(1, before["pages"]) if was else None
                b = now["out"] / max(1, after["pages"]) if now else None
                pages = "%s>%s" % (was["out"] if was else "-", now["out"] if now else "-")
                if a is not None and b is not None and abs(b - 1) > abs(a - 1) + WORSE_BY:
                    flags.append("pages")
                    pages += "!"
                # A failed reading is infinitely far; a run saved before pos was measured has none.
                a = was.get("pos") if was else math.inf
                b = now.get("pos") if now else math.inf
                if a is not None and b is not None:
                    pos = "%.1f>%.1f" % (a, b)
                    if b > a + POS_WORSE_BY:
                        flags.append("pos")
                        pos += "!"
                # Neither a document without table rows, nor a failed reading, nor a run saved
                # before rows were measured has rows to compare.
                a, b = (was or {}).get("rows"), (now or {}).get("rows")
                rows = "%s>%s" % (share(a), share(b))
                if a is not None and b is not None and b < a - WORSE_BY:
                    flags.append("rows")
                    rows += "!"
            print("%-20s %-11s %-9s %16s %16s %16s %10s %14s %16s" % (name, reader, "WORSE" if flags else "",
                                                                      *cells, pages, pos, rows))
            worse_count += bool(flags)
    print("%d readings got worse by more than %.3f (pos: %.1f point)" % (worse_count, WORSE_BY, POS_WORSE_BY))
    if any(d.get("class") for d in new["documents"].values()):
        compare_classes(old, new)
    return 1 if worse_count else 0


def compare_classes(old, new):
    """Each class's figures in the old run, then in the new one."""
    before, after = by_class(old["documents"]), by_class(new["documents"])
    print()
    print(CLASS_HEADER)
    for kind in sorted(set(before) | set(after)):
        for run, classes in (("old", before), ("new", after)):
            if kind in classes:
                print(class_row("%s %s" % (kind[:8], run), classes[kind]))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--agent", default=os.path.join(ROOT, "build/agent/FVAGENT"))
    parser.add_argument("--pages", type=int, default=6)
    parser.add_argument("--corpus", help="measure the documents of this folder's manifest.tsv, by class")
    parser.add_argument("--timeout", type=float, default=10, help="seconds a page a conversion may take")
    parser.add_argument("--keep", help="folder that keeps the documents and their renderings")
    parser.add_argument("--only", action="append", help="measure only the documents whose name has this")
    parser.add_argument("--json", help="save the figures in this file")
    parser.add_argument("--rows-detail", action="store_true", help="print the table rows not kept")
    parser.add_argument("--compare", nargs=2, metavar=("OLD", "NEW"), help="compare two saved runs")
    parser.add_argument("options", nargs="*")
    args = parser.parse_args()
    if args.compare:
        sys.exit(compare(*args.compare))
    measure(args)


if __name__ == "__main__":
    main()
