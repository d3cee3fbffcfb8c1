# Prints every record of the DBF tables given, as dbfread reads them, one line each:
# "L" (live) or "D" (marked deleted), the table name and every field's value as stored
# (raw text, numbers not reformatted), separated by "|". Live records first, in file
# order, then the deleted ones.
import os
import sys

from dbfread import DBF, FieldParser


class Raw(FieldParser):
    def parseN(self, field, data):
        return data.decode('ascii').strip()

    def parseC(self, field, data):
        return data.decode('cp850').rstrip()


for path in sys.argv[1:]:
    table = DBF(path, parserclass=Raw)
    name = os.path.basename(path)
    for mark, records in (('L', table), ('D', table.deleted)):
        for record in records:
            print('|'.join([mark, name] + [str(v) for v in record.values()]))
