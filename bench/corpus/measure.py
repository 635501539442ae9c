#!/usr/bin/env python3
"""Converts the first pages of every corpus PDF with FVAGENT and reads each result twice, as a
user's programs would: LibreOffice opens it under its ".doc" name and renders it to PDF, which
pdftotext reads; pandoc reads it as RTF into plain text. Each reading is compared with
pdftotext's reading of the source (the reference): recall (share of the source's words that
come back), precision (share of the words read that are in the source, counted as multisets),
order (share of the source's words that come back in their order) and, for LibreOffice, the
pages it lays out against the pages converted and pos, the median distance in points between
a word's bottom-left corner on its source page and in the rendering (words paired as for order, on
pdftotext's word boxes; a word on another page than its source page is infinitely far).

usage: bench/corpus/measure.py [--agent build/agent/FVAGENT] [--pages 6] [--keep DIR]
                               [--only NAME ...] [--json FILE]
                               [-- FVAGENT options such as --mode=1 --tab]
       bench/corpus/measure.py --compare OLD.json NEW.json

--compare prints the figures of two saved runs side by side and marks every figure that got
worse by more than 0.005 (for pages: whose ratio of pages out to pages in moved that much
further from 1; for pos: that grew by more than 0.5 point); it exits with status 1 when one did.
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
READERS = ("libreoffice", "pandoc")
FIGURES = ("recall", "precision", "order")
WORSE_BY = 0.005
POS_WORSE_BY = 0.5

# Arabic letters, marks and presentation forms.
ARABIC = re.compile("[\u0600-\u06ff\u0750-\u077f\u08a0-\u08ff\ufb50-\ufdff\ufe70-\ufeff]")
TATWEEL = "\u0640"
# Ideographs and kana are written without spaces between words: each counts as a word.
CJK = re.compile("([\u2e80-\u2fdf\u3040-\u30ff\u31c0-\u31ff\u3400-\u4dbf\u4e00-\u9fff"
                 "\uf900-\ufaff\U00020000-\U0003ffff])")


# pdftotext -bbox: a page, or a word with its box. A word's place is its left edge and its
# bottom: the bottom follows the baseline in any face, while the top moves with the face's
# ascent, which differs between the source's fonts and the reader's.
BOX = re.compile(r'(?P<page><page )|<word xMin="(?P<x>[-\d.]+)" yMin="[-\d.]+" '
                 r'xMax="(?P<right>[-\d.]+)" yMax="(?P<y>[-\d.]+)">(?P<text>[^<]*)</word>')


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
    piece it came from: a piece's place is (page, left, bottom, right) or None, a word's (page,
    left, bottom). A piece that splits into several words (a run of ideographs) spreads them
    along its width."""
    found = []
    for text, place in pieces:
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
                found.append([token, place and spread(place, index, len(tokens))])
    return [(word, place) for word, place in ((normalise(t), p) for t, p in found) if word]


def spread(place, index, count):
    page, x, y, right = place
    return page, x + (right - x) * index / count, y


def words(text):
    """The words of a reading, compared as they are written (no case folding)."""
    return [word for word, _ in placed_words([(text, None)])]


def pdf_pages(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
    match = re.search(r"^Pages:\s+(\d+)", info, re.M)
    return int(match.group(1)) if match else 0


def pdf_words(path, last_page):
    text = subprocess.run(["pdftotext", "-f", "1", "-l", str(last_page), path, "-"],
                          capture_output=True, text=True, errors="replace").stdout
    return words(text)


def pdf_boxes(path, last_page):
    """The words of pdftotext's word boxes on the first pages, each with its place (page
    index, left, top in points). They come as drawn, so a right-to-left word is spelt
    backwards: it still pairs with the same word drawn in the rendering."""
    run = subprocess.run(["pdftotext", "-bbox", "-f", "1", "-l", str(last_page), path, "-"],
                         capture_output=True, text=True, errors="replace")
    pieces, page = [], -1
    for match in BOX.finditer(run.stdout):
        if match.group("page"):
            page += 1
        else:
            pieces.append((html.unescape(match.group("text")),
                           (page, float(match.group("x")), float(match.group("y")),
                            float(match.group("right")))))
    return placed_words(pieces)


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


def positions(source, result):
    """The median distance between the bottom-left corners of the words paired in order, and
    how many were paired; a word that moved to another page is infinitely far."""
    matcher = difflib.SequenceMatcher(None, [w for w, _ in source], [w for w, _ in result],
                                      autojunk=False)
    distances = [distance(source[block.a + i][1], result[block.b + i][1])
                 for block in matcher.get_matching_blocks() for i in range(block.size)]
    return {"pos": statistics.median(distances) if distances else math.inf, "matched": len(distances)}


def distance(was, now):
    if was[0] != now[0]:
        return math.inf
    return math.hypot(now[1] - was[1], now[2] - was[2])


def figures(source, result):
    shared = common(source, result)
    return {"words": len(result), "recall": shared / max(1, len(source)),
            "precision": shared / max(1, len(result)), "order": order(source, result)}


def totals(documents):
    """Figures over all documents: recall and order weighted by the source's words (a failed
    reading counts as returning none of them), precision by the words read, pos the median of
    the documents' medians (a failed reading's is infinite), so that every document weighs
    the same whatever its length."""
    result = {"pages": sum(d["pages"] for d in documents.values()),
              "words": sum(d["words"] for d in documents.values())}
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
        result[reader] = total
    return result


def row(name, entry):
    line = "%-20s %5d %5s %7d" % (name, entry["pages"], (entry.get("libreoffice") or {}).get("out", "-"),
                                  entry["words"])
    for reader in READERS:
        got = entry.get(reader)
        width = 36 if reader == "libreoffice" else 21
        line += " |" + (" %6.4f %6.4f %6.4f" % tuple(got[f] for f in FIGURES) if got else
                        "%-*s" % (width, "   failed"))
        if got and reader == "libreoffice":
            line += " %6.1f %7d" % (got["pos"], got["matched"])
    return line


def header():
    return ("%-20s %5s %5s %7s | %-35s | %-20s\n%-20s %5s %5s %7s | %6s %6s %6s %6s %7s | %6s %6s %6s" %
            ("", "", "", "", "LibreOffice", "pandoc", "document", "pages", "out", "words",
             "recall", "prec", "order", "pos", "matched", "recall", "prec", "order"))


def measure(args):
    corpus = os.path.join(HERE, "pdf")
    names = sorted(n for n in os.listdir(corpus) if n.endswith(".pdf")) if os.path.isdir(corpus) else []
    if args.only:
        names = [n for n in names if any(part in n for part in args.only)]
    if not names:
        sys.exit("no corpus: run bench/corpus/fetch.sh first")
    work = args.keep or tempfile.mkdtemp()
    os.makedirs(work, exist_ok=True)

    converted = {}
    for name in names:
        source = os.path.join(corpus, name)
        last = min(args.pages, pdf_pages(source))
        document = os.path.join(work, name[:-4] + ".doc")
        status = subprocess.run([args.agent, "--src=" + source, "--dest=" + document,
                                 "--pages=1-%d" % last if last > 1 else "--pages=1"] + args.options).returncode
        converted[name] = (source, last, document, status)
    documents_out = [d for _, _, d, status in converted.values() if status == 0]
    # Without a document to open, LibreOffice would wait for one.
    if documents_out:
        subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(work, "profile"), "--headless",
                        "--convert-to", "pdf", "--outdir", os.path.join(work, "rendered")] + documents_out,
                       capture_output=True)

    print(header())
    documents = {}
    for name, (source, last, document, status) in converted.items():
        expected = pdf_words(source, last)
        entry = {"pages": last, "words": len(expected), "status": status, "libreoffice": None, "pandoc": None}
        if status == 0:
            rendered = os.path.join(work, "rendered", name[:-4] + ".pdf")
            if os.path.exists(rendered):
                out_pages = pdf_pages(rendered)
                entry["libreoffice"] = dict(figures(expected, pdf_words(rendered, out_pages)), out=out_pages,
                                            **positions(pdf_boxes(source, last), pdf_boxes(rendered, out_pages)))
            got = pandoc_words(document)
            if got is not None:
                entry["pandoc"] = figures(expected, got)
        documents[name[:-4]] = entry
        print(row(name[:-4], entry) + ("" if status == 0 else "  (FVAGENT status %d)" % status))
    result = {"agent": args.agent, "options": args.options, "pages": args.pages,
              "documents": documents, "all": totals(documents)}
    print(row("all", result["all"]))
    if args.json:
        with open(args.json, "w", encoding="utf-8") as out:
            json.dump(result, out, indent=1, ensure_ascii=False)
            out.write("\n")


def compare(old_path, new_path):
    with open(old_path, encoding="utf-8") as old_file, open(new_path, encoding="utf-8") as new_file:
        old, new = json.load(old_file), json.load(new_file)
    print("old: %s %s\nnew: %s %s" % (old_path, " ".join(old.get("options", [])),
                                      new_path, " ".join(new.get("options", []))))
    print("%-20s %-11s %-9s %16s %16s %16s %10s %14s" % ("document", "reader", "", "recall", "precision",
                                                         "order", "pages", "pos"))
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
            pages = pos = ""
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
            print("%-20s %-11s %-9s %16s %16s %16s %10s %14s" % (name, reader, "WORSE" if flags else "",
                                                                 *cells, pages, pos))
            worse_count += bool(flags)
    print("%d readings got worse by more than %.3f (pos: %.1f point)" % (worse_count, WORSE_BY, POS_WORSE_BY))
    return 1 if worse_count else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0],
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--agent", default=os.path.join(ROOT, "build/agent/FVAGENT"))
    parser.add_argument("--pages", type=int, default=6)
    parser.add_argument("--keep", help="folder that keeps the documents and their renderings")
    parser.add_argument("--only", action="append", help="measure only the documents whose name has this")
    parser.add_argument("--json", help="save the figures in this file")
    parser.add_argument("--compare", nargs=2, metavar=("OLD", "NEW"), help="compare two saved runs")
    parser.add_argument("options", nargs="*")
    args = parser.parse_args()
    if args.compare:
        sys.exit(compare(*args.compare))
    measure(args)


if __name__ == "__main__":
    main()
