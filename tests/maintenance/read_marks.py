# Prints the records of each worksheet table given as dbfread reads it: one line per
# record, "L" for a live one and "D" for one marked deleted, then its worksheet number
# and, for the record table, its record number: "D|0012-25|3".
import sys

from dbfread import DBF

for path in sys.argv[1:]:
    table = DBF(path, encoding='cp850', char_decode_errors='strict')
    for mark, records in (('L', table), ('D', table.deleted)):
        for record in records:
            fields = [mark, record['PLANILHA'].rstrip()]
            if 'FLS' in record:
                fields.append(str(int(record['FLS'])))
            print('|'.join(fields))
