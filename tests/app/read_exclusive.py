#!/usr/bin/python3
"""Reads TAB_EXCL.DBF and TABELASB.DBF of a program directory with dbfread (an xBase
reader independent of the program) and prints, one per line:
  excl <n> <mm.yyyy> <VAR_0n> <IND_0n> <DES_0n>   for every record and table n = 1..4
  igp <mm.yyyy> <MENS_IGP> <INDICE2>               for every month of the index table
  deleted <count>                                   records of TAB_EXCL marked deleted
Numbers with 4 decimals.
Run: read_exclusive.py <program dir>
"""
import os
import sys

from dbfread import DBF


def find(folder, name):
    for f in os.listdir(folder):
        if f.upper() == name:
            return os.path.join(folder, f)
    raise SystemExit(name + " missing")


def main():
    folder = sys.argv[1]
    excl = DBF(find(folder, "TAB_EXCL.DBF"), encoding="cp850")
    for r in excl:
        for n in range(1, 5):
            s = "%02d" % n
            print("excl %d %s.%s %.4f %.4f %s" % (n, r["MES_C"], r["ANO_C"], r["VAR_" + s] or 0, r["IND_" + s] or 0,
                                                  (r["DES_" + s] or "").strip() or "-"))
    print("deleted %d" % len(list(excl.deleted)))
    for r in DBF(find(folder, "TABELASB.DBF"), encoding="cp850"):
        print("igp %s.%s %.4f %.4f" % (r["MES_C"], r["ANO_C"], r["MENS_IGP"] or 0, r["INDICE2"] or 0))


main()
