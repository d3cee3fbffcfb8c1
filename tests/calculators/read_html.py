#!/usr/bin/python3
# Reads the rate-equivalence HTML as a browser would (Windows-1252) and prints its
# title, paragraphs, one-cell tables and rows, one per line, fields joined by '|'.
import sys
from html.parser import HTMLParser

class Reader(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.stack, self.text, self.cells = [], "", []
    def handle_starttag(self, tag, attrs):
        if tag in ("title", "p", "td"):
            self.text = ""
        if tag == "tr":
            self.cells = []
        self.stack.append(tag)
    def handle_endtag(self, tag):
        if tag == "td":
            self.cells.append(self.text.replace("\xa0", ""))
        elif tag in ("title", "p"):
            print(tag + "|" + self.text)
        elif tag == "tr":
            print(("row|" if len(self.cells) == 3 else "td|") + "|".join(c for c in self.cells if c or len(self.cells) == 1))
    def handle_data(self, data):
        self.text += data

raw = open(sys.argv[1], "rb").read()
Reader().feed(raw.decode("cp1252"))
