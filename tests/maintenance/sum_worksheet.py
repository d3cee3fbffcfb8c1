# Sums the stored values of one worksheet's live records as dbfread reads them, with
# exact decimals, and prints the six rows of the sum as the screen lays them out from
# column 41: the label, the symbol right-aligned in 4, the sum in 18 (Brazilian form).
import sys
from decimal import Decimal

from dbfread import DBF

path, planilha, symbol = sys.argv[1], sys.argv[2], sys.argv[3]
fields = ['VLR_CORR', 'VLR_COMP', 'VLR_MORA', 'VLR_MULTA', 'VLR_HONO']
sums = [Decimal(0)] * 5
count = 0
for record in DBF(path, encoding='cp850'):
    if record['PLANILHA'].rstrip() != planilha:
        continue
    count += 1
    for i, f in enumerate(fields):
        sums[i] += Decimal(str(record[f] or 0))


def brazilian(x):
    whole, cents = f'{abs(x):.2f}'.split('.')
    groups = []
    while len(whole) > 3:
        groups.insert(0, whole[-3:])
        whole = whole[:-3]
    groups.insert(0, whole)
    return ('-' if x < 0 else '') + '.'.join(groups) + ',' + cents


labels = ['Vlr. Corrigido', 'Vlr. Jrs. Comp', 'Vlr. Jrs. Mora', 'Vlr. da  multa', 'Vlr.Honorários',
          'Total.........']
for label, value in zip(labels, sums + [sum(sums)]):
    print(label + symbol.rjust(4) + brazilian(value).rjust(18))
print(count)
