# Prints each DBF table given as python3-dbf reads it: one line with its structure, then
# one line per live record (text values without trailing blanks, numbers as Python shows
# them), fields separated by "|".
import sys

import dbf

for path in sys.argv[1:]:
    table = dbf.Table(path, codepage='cp850')
    table.open(dbf.READ_ONLY)
    print(';'.join(table.structure()))
    for record in table:
        if dbf.is_deleted(record):
            continue
        values = []
        for value in record:
            values.append(value.rstrip() if isinstance(value, str) else str(value))
        print('|'.join(values))
    table.close()
