# Works out, from the delivered index table read with dbfread, what the comparative
# update and the FGTS losses must print, for the end-to-end test of the comparisons.
#
#   read_comparisons.py DIR START END VALUE FINE FEES BALANCE_88 BALANCE_90 TODAY
#
# START and END are months "mm.yyyy", VALUE the value updated, FINE and FEES percents,
# BALANCE_88 and BALANCE_90 the FGTS balances of the 3 % class, TODAY "mm.yyyy".
# Output, one "name=value" a line, numbers the Brazilian way:
#   comp.<COLUMN>=<factor> <corrected> <total>   each series with values at both months
#   fgts.month, fgts.v89, fgts.v90, fgts.total
import sys
from decimal import Decimal as D, ROUND_HALF_UP

from dbfread import DBF, FieldParser


class RawNumbers(FieldParser):
    def parseN(self, field, data):
        text = data.strip().decode("ascii")
        return D(text) if text else D(0)


def r(x, n):
    return x.quantize(D(1).scaleb(-n), rounding=ROUND_HALF_UP)


def br(x, n):
    s = f"{r(x, n):,.{n}f}"
    return s.replace(",", "_").replace(".", ",").replace("_", ".")


COLUMNS = ["BTN_TR", "INDICE2", "INDICE3", "INDICE4", "INDICE5", "IPC_FGV", "INCC", "IPC_FIPE", "ICV_DIEESE",
           "BTN_TRIPCR", "IND_TRAB", "IND_SM", "IND_J_FED2", "IND_J_FED3", "IND_J_FED4", "IND_POUP",
           "IND_TAASP", "BTN_TRIPC2", "IND_TJLP", "IND_CDI", "IND_TBF", "IND_APADEC"]

directory, start, end, value, fine, fees, b88, b90, today = sys.argv[1:10]
rows = list(DBF(directory + "/TABELASB.DBF", parserclass=RawNumbers))
by_month = {(row["MES_C"], row["ANO_C"]): row for row in rows}
first, last = by_month[tuple(start.split("."))], by_month[tuple(end.split("."))]
value, fine, fees = D(value), D(fine), D(fees)
for col in COLUMNS:
    i, f = first[col], last[col]
    if i <= 0 or f <= 0:
        continue
    factor = f / i
    corr = r(value * factor, 2)
    mult = r(corr * (1 + fine / 100), 2) - corr
    base = corr + mult
    hono = r(base * (1 + fees / 100), 2) - base
    print(f"comp.{col}={br(factor, 8)} {br(corr, 2)} {br(corr + mult + hono, 2)}")

k = next((n for n, row in enumerate(rows) if (row["MES_C"], row["ANO_C"]) == tuple(today.split("."))), len(rows) - 1)
while k > 0 and rows[k]["JAM_3"] == 0:
    k -= 1
index = rows[k]["JAM_3"]
per89 = r(D(b88) * D("0.1665") * D("1.879083") / 1000, 2)
per90 = r(D(b90) * D("0.4480") * D("1.002466"), 2)
v89 = per89 / D("0.075396") * index
v90 = r(per90 / D("6.936777") * index, 2)
print(f"fgts.month={rows[k]['MES_C']}/{rows[k]['ANO_C']}")
print(f"fgts.v89={br(v89, 2)}")
print(f"fgts.v90={br(v90, 2)}")
print(f"fgts.total={br(v89 + v90, 2)}")
