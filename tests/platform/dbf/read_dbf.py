#!/usr/bin/python3
"""Prints every record of a DBF table as two independent readers (python3-dbf and
python3-dbfread) see it, one line per record: the reader, L (live) or D (deleted), then
the fields joined by '|'. The code page comes from the table's language-driver byte."""
import sys

import dbf
import dbfread


def show(value, decimals):
    if value is None:
        return ''
    if isinstance(value, str):
        return value.rstrip()
    return '%.*f' % (decimals, value)


def main(path):
    sys.stdout.reconfigure(encoding='utf-8')
    table = dbf.Table(path)
    table.open(dbf.READ_ONLY)
    decimals = [table.field_info(n)[2] for n in table.field_names]
    print('dbf codepage', table.codepage.name)
    for rec in table:
        mark = 'D' if dbf.is_deleted(rec) else 'L'
        print('dbf', mark, '|'.join(show(rec[n], d) for n, d in zip(table.field_names, decimals)))
    table.close()
    other = dbfread.DBF(path)
    decimals = {f.name: f.decimal_count for f in other.fields}
    print('dbfread encoding', other.encoding)
    for mark, records in (('L', other), ('D', other.deleted)):
        for rec in records:
            print('dbfread', mark, '|'.join(show(v, decimals[k]) for k, v in rec.items()))


main(sys.argv[1])
