#!/usr/bin/env python3
"""Converts the first pages of every corpus PDF with FVAGENT, opens each result under its
".doc" name in LibreOffice and compares what a reader gets with pdftotext's reading of the
source: word recall (share of the source's words that come back), word order (share of the
source's words that come back in their order) and pages out against pages in.

usage: bench/corpus/measure.py [--agent build/agent/FVAGENT] [--pages 6] [--keep DIR]
                               [-- FVAGENT options such as --mode=1 --tab]
"""
import argparse
import collections
import difflib
import os
import re
import subprocess
import sys
import tempfile
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def words(text):
    # pdftotext writes an accent that TeX drew apart as a combining mark after its letter:
    # compare composed letters, whichever way each side wrote them.
    text = unicodedata.normalize("NFC", text)
    # A word processor draws a dot leader as dots without spaces, which would glue a
    # contents entry to its page number: a run of dots parts words on either side.
    text = re.sub(r"\.{2,}", " ", text)
    found = (re.sub(r"^\W+|\W+$", "", w).lower() for w in text.split())
    return [w for w in found if w]


def pdf_pages(path):
    info = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
    match = re.search(r"^Pages:\s+(\d+)", info, re.M)
    return int(match.group(1)) if match else 0


def pdf_words(path, last_page):
    text = subprocess.run(["pdftotext", "-f", "1", "-l", str(last_page), path, "-"],
                          capture_output=True, text=True, errors="replace").stdout
    return words(text)


def recall(source, result):
    have = collections.Counter(result)
    return sum(min(n, have[w]) for w, n in collections.Counter(source).items()) / max(1, len(source))


def order(source, result):
    matcher = difflib.SequenceMatcher(None, source, result, autojunk=False)
    return sum(block.size for block in matcher.get_matching_blocks()) / max(1, len(source))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--agent", default=os.path.join(ROOT, "build/agent/FVAGENT"))
    parser.add_argument("--pages", type=int, default=6)
    parser.add_argument("--keep", help="folder that keeps the documents and their renderings")
    parser.add_argument("options", nargs="*")
    args = parser.parse_args()

    corpus = os.path.join(HERE, "pdf")
    names = sorted(n for n in os.listdir(corpus) if n.endswith(".pdf")) if os.path.isdir(corpus) else []
    if not names:
        sys.exit("no corpus: run bench/corpus/fetch.sh first")
    work = args.keep or tempfile.mkdtemp()
    os.makedirs(work, exist_ok=True)

    documents = {}
    for name in names:
        source = os.path.join(corpus, name)
        last = min(args.pages, pdf_pages(source))
        document = os.path.join(work, name[:-4] + ".doc")
        status = subprocess.run([args.agent, "--src=" + source, "--dest=" + document,
                                 "--pages=1-%d" % last if last > 1 else "--pages=1"] + args.options).returncode
        documents[name] = (source, last, document, status)
    converted = [d for _, _, d, status in documents.values() if status == 0]
    subprocess.run(["soffice", "-env:UserInstallation=file://" + os.path.join(work, "profile"), "--headless",
                    "--convert-to", "pdf", "--outdir", os.path.join(work, "rendered")] + converted,
                   capture_output=True)

    print("%-22s %6s %6s %8s %8s %8s" % ("document", "pages", "out", "words", "recall", "order"))
    totals = [0, 0, 0, 0.0, 0.0]
    for name, (source, last, document, status) in documents.items():
        rendered = os.path.join(work, "rendered", name[:-4] + ".pdf")
        expected = pdf_words(source, last)
        if status != 0 or not os.path.exists(rendered):
            print("%-22s %6d %6s %8d   failed (status %d)" % (name[:-4], last, "-", len(expected), status))
            totals[0] += last
            totals[2] += len(expected)
            continue
        out_pages = pdf_pages(rendered)
        got = pdf_words(rendered, out_pages)
        r, o = recall(expected, got), order(expected, got)
        print("%-22s %6d %6d %8d %8.4f %8.4f" % (name[:-4], last, out_pages, len(expected), r, o))
        totals = [totals[0] + last, totals[1] + out_pages, totals[2] + len(expected),
                  totals[3] + r * len(expected), totals[4] + o * len(expected)]
    words_in = max(1, totals[2])
    print("%-22s %6d %6d %8d %8.4f %8.4f" % ("all", totals[0], totals[1], totals[2],
                                              totals[3] / words_in, totals[4] / words_in))


if __name__ == "__main__":
    main()
