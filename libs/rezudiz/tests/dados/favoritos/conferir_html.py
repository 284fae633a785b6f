#!/usr/bin/env python3
"""Reads a bookmark HTML file with Python's own HTML parser and compares what a browser would
import (folder titles, link texts, addresses, nesting, dates) with the Chromium JSON it came
from. Usage: conferir_html.py <Bookmarks json> <html> <titles json>. Exit 0 when they agree."""

import json
import re
import sys
from html.parser import HTMLParser

EPOCA = 11644473600000000


def data(no):
    d = no.get("date_added")
    if not isinstance(d, str) or not re.fullmatch(r"[+-]?[0-9]+", d):
        return None
    v = int(d)
    if not -(2**63) <= v < 2**63 or v <= EPOCA:
        return None
    return str((v - EPOCA) // 1000000)


def esperado(documento, titulos):
    """The tree a browser should import, from the JSON alone."""

    def pasta(titulo, no):
        itens = []
        filhos = no.get("children")
        for filho in filhos if isinstance(filhos, list) else []:
            if not isinstance(filho, dict):
                continue
            if filho.get("type") == "folder":
                nome = filho.get("name")
                itens.append(pasta(nome if isinstance(nome, str) else titulos["pasta"], filho))
            elif filho.get("type") == "url":
                url = filho.get("url")
                if isinstance(url, str) and url:
                    nome = filho.get("name")
                    texto = nome if isinstance(nome, str) and nome else url
                    itens.append(("link", texto, url, data(filho)))
        return ("pasta", titulo, data(no), itens)

    raizes = []
    roots = documento.get("roots") if isinstance(documento, dict) else None
    for chave in ("bookmark_bar", "other", "synced"):
        no = roots.get(chave) if isinstance(roots, dict) else None
        if not isinstance(no, dict):
            continue
        filhos = no.get("children")
        if not isinstance(filhos, list) or not filhos:
            continue
        nome = no.get("name")
        raizes.append(pasta(nome if isinstance(nome, str) and nome else titulos[chave], no))
    return raizes


class Leitor(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.pilha = [("pasta", None, None, [])]
        self.pendente = None
        self.texto = None
        self.link = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "dl":
            if self.pendente is None:
                if len(self.pilha) != 1 or self.pilha[0][3]:
                    raise ValueError("DL without a folder heading")
                return
            self.pilha[-1][3].append(self.pendente)
            self.pilha.append(self.pendente)
            self.pendente = None
        elif tag == "h3":
            self.texto = ""
            self.link = ("h3", a.get("add_date"))
        elif tag == "a":
            self.texto = ""
            self.link = ("a", a.get("href"), a.get("add_date"))

    def handle_endtag(self, tag):
        if tag == "dl":
            if len(self.pilha) > 1:
                self.pilha.pop()
        elif tag == "h3":
            self.pendente = ("pasta", self.texto, self.link[1], [])
            self.texto = None
        elif tag == "a":
            self.pilha[-1][3].append(("link", self.texto, self.link[1], self.link[2]))
            self.texto = None

    def handle_data(self, dados):
        if self.texto is not None:
            self.texto += dados


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        documento = json.load(f)
    with open(sys.argv[2], "rb") as f:
        bruto = f.read()
    with open(sys.argv[3], encoding="utf-8") as f:
        titulos = json.load(f)
    erros = []
    if b"\r" in bruto:
        erros.append("CR in the HTML")
    if not bruto.endswith(b"\n") or bruto.startswith(b"\xef\xbb\xbf"):
        erros.append("last line without LF, or a byte-order mark")
    linhas = bruto.decode("utf-8").split("\n")
    if linhas[0] != "<!DOCTYPE NETSCAPE-Bookmark-file-1>" or linhas[5] != "<DL><p>":
        erros.append("header lines")
    leitor = Leitor()
    leitor.feed(bruto.decode("utf-8"))
    leitor.close()
    lido = leitor.pilha[0][3]
    quer = esperado(documento, titulos)
    if lido != quer:
        erros.append("tree differs:\n  read     %r\n  expected %r" % (lido, quer))
    for e in erros:
        print(e)
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
