# Prints every live record of a DBF table as python3 dbfread reads its bytes: one line per
# record, each field as NAME=bytes with the blanks around them removed.
import sys

import dbfread

for record in dbfread.DBF(sys.argv[1], raw=True, encoding='cp850'):
    print(' '.join(name + '=' + value.decode('cp850').strip() for name, value in record.items()))
