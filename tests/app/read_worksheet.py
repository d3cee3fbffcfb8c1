# Reads a worksheet back from PLAN_GER.DBF and PLAN_ESP.DBF with dbfread, and works out
# what its records must hold from the delivered index table, for the end-to-end test of
# the new-worksheet wizard.
#
#   read_worksheet.py DIR DATA_DIR UPDATE FINE FEES COLUMN SERIES DUE=VALUE...
#
# DIR is the installation directory, DATA_DIR the folder of the series files the index
# table is built from, UPDATE the worksheet's update date (dd.mm.yyyy), FINE and FEES the
# percents of the fine and of the fees (0: none), COLUMN the index column of the series,
# SERIES its file in DATA_DIR; then each record's real due date and value. UPDATE "auto"
# is the date a recalculation run takes: the last day of the current month, or the last
# day of the series' last month in the table when that comes first. An argument
# "comp=RATE:KIND" among the records adds compensatory interest of RATE % a month, simple
# (S) or compound (C), from each record's due date.
#
# Output, one "name=value" a line:
#   ger.count, ger.deleted, ger.<FIELD>      the header(s) as stored (the last one)
#   esp.count, esp.deleted, esp.<n>.<FIELD>  the records as stored, n from 1
#   exp.<n>.<FIELD>                          what record n must hold
#   exp.TOT_<...>                            the sums the header totals must hold
#   exp.update                               the update date the records are computed to
#   chk.<n>.series                           "ok" when the table's correction factor is
#                                            the product of the published variations
# Numbers are written with the decimals of their field, as the table stores them. Before
# the worksheet tables exist only the exp and chk lines are written.
import calendar
import datetime
import os
import sys
from decimal import Decimal, ROUND_HALF_UP

from dbfread import DBF, FieldParser


class RawNumbers(FieldParser):
    """Numeric fields as the text the table holds, blanks removed (empty when blank)."""

    def parseN(self, field, data):
        return data.decode("ascii").strip()


def read(path):
    t = DBF(path, encoding="cp850", parserclass=RawNumbers, load=True)
    return t, {f.name: f.decimal_count for f in t.fields}


def money(x):
    return x.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP)


def text(x, decimals):
    return str(x.quantize(Decimal(1).scaleb(-decimals), rounding=ROUND_HALF_UP))


def date(s):
    return datetime.datetime.strptime(s, "%d.%m.%Y").date()


def one_month_later(d):
    # The date plus the number of days of its own month.
    return d + datetime.timedelta(days=calendar.monthrange(d.year, d.month)[1])


def updated_to(due, update):
    # The last date not after the update date of the series due, due + 1 month, ...
    # (each step a month of days from the day after, less one day) and the months late.
    one = datetime.timedelta(days=1)
    d, months, last = due + one, 0, due
    while True:
        last = d - one
        d = one_month_later(d)
        months += 1
        if d > update + one:
            break
    return last, max(months - 1, 0)


def months_of_interest(start, update):
    # Steps of one month (of the days of the month stepped from) from the start while the
    # date is not after the update date; the passing step is not counted.
    d, n = start, 0
    if d < update:
        while True:
            d = one_month_later(d)
            n += 1
            if d > update:
                break
    return max(n - 1, 0)


def growth(kind, rate, n):
    f = (1 + rate / 100) ** n if kind == "C" else 1 + rate * n / 100
    return f.quantize(Decimal("0.0001"), rounding=ROUND_HALF_UP)


def variations(path):
    out = {}
    for line in open(path, encoding="utf-8"):
        line = line.split("#", 1)[0].split()
        if len(line) >= 2:
            y, m = line[0].split("-")
            out[(int(y), int(m))] = Decimal(line[1])
    return out


def next_month(ym):
    y, m = ym
    return (y + 1, 1) if m == 12 else (y, m + 1)


def main():
    d, data, update, fine, fees, column, series = sys.argv[1:8]
    fine, fees = Decimal(fine), Decimal(fees)
    comp = None
    records = []
    for a, b in (r.split("=") for r in sys.argv[8:]):
        if a == "comp":
            rate, kind = b.split(":")
            comp = (Decimal(rate), kind)
        else:
            records.append((date(a), Decimal(b)))

    # Before the program made them the tables are missing: the expected values only.
    places = {"MESES_ATRA": 0, "COEF_VC": 8, "COEF_PG": 8, "MESES_COMP": 0, "JRS_COMP": 4}
    if os.path.exists(d + "/PLAN_GER.DBF"):
        ger, _ = read(d + "/PLAN_GER.DBF")
        esp, places = read(d + "/PLAN_ESP.DBF")
        print("ger.count=%d" % len(ger.records))
        print("ger.deleted=%d" % len(ger.deleted))
        for r in ger.records[-1:]:
            for k, v in r.items():
                print("ger.%s=%s" % (k, v))
        print("esp.count=%d" % len(esp.records))
        print("esp.deleted=%d" % len(esp.deleted))
        for n, r in enumerate(esp.records, 1):
            for k, v in r.items():
                print("esp.%d.%s=%s" % (n, k, v))

    index = {}
    for r in DBF(d + "/TABELASB.DBF", encoding="cp850", parserclass=RawNumbers):
        index[(int(r["ANO_C"]), int(r["MES_C"]))] = Decimal(r[column] or "0")
    published = variations(data + "/" + series)
    if update == "auto":
        today = datetime.date.today()
        y, m = max(k for k, v in index.items() if v != 0)
        update = min(datetime.date(today.year, today.month, calendar.monthrange(today.year, today.month)[1]),
                     datetime.date(y, m, calendar.monthrange(y, m)[1]))
    else:
        update = date(update)
    print("exp.update=%s" % update.strftime("%d.%m.%Y"))

    totals = {k: Decimal(0) for k in ("CORR", "COMP", "MORA", "MULTA", "HONO", "PAGTO")}
    for n, (due, value) in enumerate(records, 1):
        to, late = updated_to(due, update)
        vc, pg = index[(due.year, due.month)], index[(to.year, to.month)]
        corr = money(value * pg / vc)
        if due > datetime.date(1996, 1, 1) and ((value > 0 and corr < value) or (value < 0 and corr > value)):
            corr = value
        n_comp, jrs_comp, vlr_comp = 0, Decimal(0), Decimal(0)
        if comp:
            n_comp = months_of_interest(due, update)
            if n_comp > 0:
                f = growth(comp[1], comp[0], n_comp)
                vlr_comp = money(corr * f) - corr
                jrs_comp = (f - 1) * 100
        multa = money((corr + vlr_comp) * (1 + fine / 100)) - (corr + vlr_comp) if fine else Decimal(0)
        base = corr + vlr_comp + multa
        hono = money(base * (1 + fees / 100)) - base if fees else Decimal(0)
        total = corr + vlr_comp + multa + hono
        for k, v in (("CORR", corr), ("COMP", vlr_comp), ("MULTA", multa), ("HONO", hono), ("PAGTO", total)):
            totals[k] += v
        exp = {"DT_ATUALIZ": to.strftime("%d.%m.%Y"), "MESES_ATRA": Decimal(late),
               "COEF_VC": vc, "COEF_PG": pg, "VLR_CORR": corr, "VLR_MULTA": multa,
               "VLR_HONO": hono, "VLR_PAGTO": total}
        if comp:
            exp.update({"MESES_COMP": Decimal(n_comp), "JRS_COMP": jrs_comp, "VLR_COMP": vlr_comp})
        for k, v in exp.items():
            print("exp.%d.%s=%s" % (n, k, v if isinstance(v, str) else text(v, places.get(k, 2))))
        # The table's factor against the published monthly variations, month by month.
        product, ym = Decimal(1), (due.year, due.month)
        while ym != (to.year, to.month):
            product *= 1 + published[ym] / 100
            ym = next_month(ym)
        drift = abs(pg / vc - product) / product
        print("chk.%d.series=%s" % (n, "ok" if drift < Decimal("1e-6") else "factor %s, variations %s" % (pg / vc, product)))
    for k, v in totals.items():
        print("exp.TOT_%s=%s" % (k, text(v, 2)))


main()
