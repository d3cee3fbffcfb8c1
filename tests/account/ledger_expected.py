#!/usr/bin/python3
"""Expected figures of the ledger tests, worked out with exact decimals from the rules of
the current-account walk (not from the program): month starts on every day 01 up to the
update date, periods between event dates, the factor (1 + v/100) ** (days / days of the
month), amounts R(x * f) - x rounded half away from zero, interest on the balance before
the period's interest, pending interest folded in every `periodo` month starts counted
after the capitalisation start, then fine and fees on their bases.

Run: /usr/bin/python3 tests/account/ledger_expected.py   (prints one block per case)
 or: ledger_expected.py table DBF COLUMN UPDATE FINE FEES DUE=VALUE...
     (a worksheet with correction by a column of an index table read with dbfread, fine
     and fees on the balance, no interest; prints name=value lines)
"""
import sys
from datetime import date, timedelta
from decimal import Decimal as D, ROUND_HALF_UP, getcontext

getcontext().prec = 60


def R(x):
    return x.quantize(D("0.01"), rounding=ROUND_HALF_UP)


def R15(x):
    """The program's one rounding: to 15 significant digits first, then to 2 decimals half
    away from zero. The same as R below 100 000 000 000; above, the figure of 15 digits
    is rounded again."""
    if x == 0:
        return D("0.00")
    return x.quantize(D(1).scaleb(x.adjusted() - 14), rounding=ROUND_HALF_UP).quantize(D("0.01"), rounding=ROUND_HALF_UP)


def parse(t):
    d, m, y = t.split(".")
    return date(int(y), int(m), int(d))


def diasm(d):
    m, y = d.month, d.year
    if m in (4, 6, 9, 11):
        return 30
    if m == 2:
        return 29 if y % 4 == 0 else 28
    return 31


def factor(rate, days, dm):
    if days == dm:
        return 1 + rate / 100
    return (1 + rate / 100) ** (D(days) / D(dm))


def run(case):
    var = {k: D(v) for k, v in case["var"].items()}        # "yyyy-mm" -> variation
    recs = [(parse(d), D(v)) for d, v in case["records"]]
    data2 = parse(case["data2"])
    first = recs[0][0]
    comp = D(case.get("comp", "0"))
    mora = D(case.get("mora", "0"))
    ini_comp = parse(case.get("ini_comp", recs[0][0].strftime("%d.%m.%Y")))
    ini_mora = parse(case.get("ini_mora", recs[0][0].strftime("%d.%m.%Y")))
    cred = case.get("credjuro", "S")
    periodo = case.get("periodo", 1)
    ini_capi = parse(case["ini_capi"]) if "ini_capi" in case else None
    # Event dates: month starts, the update date, the starts and the records.
    ev = []
    d = first
    starts = []
    while d <= data2:
        if d.day != 1:
            d = date(d.year + (d.month == 12), d.month % 12 + 1, 1)
        starts.append(d)
        d = d + timedelta(days=1)
    if starts:
        starts[-1] = data2
    ev += [(x, D(0)) for x in starts]
    ev += [(ini_mora, D(0)), (ini_comp, D(0))]
    ev += recs
    ev.sort(key=lambda e: e[0])
    saldo = soma1 = corr = scomp = smora = comp_p = mora_p = D(0)
    out = []
    prev = ev[0][0]
    ini = prev
    count = 0
    for dt, v in ev:
        if dt != prev:
            days = (dt - ini).days
            days = days if 0 < days <= 31 else 0
            before = dt - timedelta(days=1)
            dm = diasm(before)
            key = before.strftime("%Y-%m")
            if dt <= data2 and days > 0 and key in var and case.get("corr", "S") == "S":
                f = factor(var[key], days, dm)
                a = R(saldo * f) - saldo
                saldo += a
                corr += a
                out.append(("corr", dt, a))
            base = saldo
            counted = False
            if cred == "N" and periodo > 1 and ini_capi < before and dt.day == 1 and dt <= data2:
                count += 1
                counted = True
            for kind, rate, start in (("comp", comp, ini_comp), ("mora", mora, ini_mora)):
                if rate > 0 and dt <= data2 and start < dt:
                    a = R(base * factor(rate, days, dm)) - base
                    if kind == "comp":
                        scomp += a
                    else:
                        smora += a
                    if cred == "S":
                        saldo += a
                    elif kind == "comp":
                        comp_p += a
                    else:
                        mora_p += a
                    out.append((kind, dt, a))
                    if counted and count % periodo == 0:
                        p = comp_p if kind == "comp" else mora_p
                        saldo += p
                        out.append(("cap " + kind, dt, p))
                        if kind == "comp":
                            comp_p = D(0)
                        else:
                            mora_p = D(0)
            ini = dt
        prev = ini = dt
        saldo += v
        soma1 += v
    soma = D(0)
    if cred == "N":
        out.append(("end cap comp", None, comp_p))
        out.append(("end cap mora", None, mora_p))
        soma = saldo + comp_p + mora_p
        out.append(("subtotal", None, soma))
    multa = hono = D(0)
    if "fine" in case:
        p, b_kind = D(case["fine"][0]), case["fine"][1]
        if cred == "N":
            b = {"S": soma1 + corr + scomp + smora, "C": soma1 + corr, "P": soma1}[b_kind]
        else:
            b = {"S": saldo, "C": saldo - (scomp + smora), "P": soma1}[b_kind]
        multa = R(b * (1 + p / 100)) - b
        shown = (b + multa if b_kind == "S" else soma + multa) if cred == "N" else saldo + multa
        soma = shown
        out.append(("fine base", None, b))
        out.append(("fine", None, multa))
        out.append(("fine shown", None, shown))
    if "fees" in case:
        h, b_kind = D(case["fees"][0]), case["fees"][1]
        if cred == "N":
            b = {"S": soma1 + corr + scomp + smora + multa, "C": soma1 + corr, "P": soma1}[b_kind]
        else:
            b = {"S": saldo + multa, "C": saldo - (scomp + smora), "P": soma1}[b_kind]
        hono = R(b * (1 + h / 100)) - b
        shown = (b + hono if b_kind == "S" else soma + hono) if cred == "N" else saldo + multa + hono
        soma = shown
        out.append(("fees base", None, b))
        out.append(("fees", None, hono))
        out.append(("fees shown", None, shown))
    total = soma if cred == "N" else saldo + multa + hono
    out.append(("TOTAL", None, total))
    return out


WORKED = {
    "var": {"2024-01": "1.00", "2024-02": "0.50", "2024-03": "0.20"},
    "records": [("15.01.2024", "1000.00")],
    "data2": "20.03.2024",
    "comp": "1", "credjuro": "N",
    "fine": ("2", "S"), "fees": ("10", "S"),
}
QUARTERLY = {
    "var": {"2020-%02d" % m: "0.50" for m in range(1, 13)},
    "records": [("01.01.2020", "1000.00"), ("15.02.2020", "500.00")],
    "data2": "10.08.2020",
    "comp": "1", "credjuro": "N", "periodo": 3, "ini_capi": "01.01.2020",
}
# 90 000 000 000,00 from 15.01.2019 with IPCA 0,50 %, both interests pending, fine of 2 % and
# fees of 999,99 % on the sum: figures of 12 and 13 integer places, worked out with R15.
LARGE = {
    "var": {"%04d-%02d" % (y, m): "0.50" for y in range(2015, 2027) for m in range(1, 13)},
    "records": [("15.01.2019", "90000000000.00")],
    "data2": "21.12.2026",
    "comp": "1", "mora": "1", "credjuro": "N",
    "fine": ("2", "S"), "fees": ("999.99", "S"),
}
# One worksheet for the twelve fine and fee bases: correction, both interests.
BASES = {
    "var": {"2023-%02d" % m: "0.40" for m in range(1, 13)},
    "records": [("10.01.2023", "2000.00")],
    "data2": "25.04.2023",
    "comp": "1", "mora": "0.5",
}

def from_table(argv):
    from dbfread import DBF
    dbf, column, update, fine, fees = argv[:5]
    var = {}
    for r in DBF(dbf, encoding="cp850", load=True):
        var["%s-%s" % (r["ANO_C"], r["MES_C"])] = str(r[column])
    recs = [tuple(a.split("=")) for a in argv[5:]]
    case = {"var": var, "records": recs, "data2": update}
    if D(fine) > 0:
        case["fine"] = (fine, "S")
    if D(fees) > 0:
        case["fees"] = (fees, "S")
    rows = run(case)
    soma1 = sum(D(v) for _, v in recs)
    corr = sum(r[2] for r in rows if r[0] == "corr")
    out = {"soma1": soma1, "corr": corr, "total": rows[-1][2]}
    for k, _, v in rows:
        if k in ("fine", "fees"):
            out[k] = v
    for k, v in out.items():
        print("%s=%s" % (k, v))


if __name__ == "__main__" and len(sys.argv) > 1 and sys.argv[1] == "table":
    from_table(sys.argv[2:])
elif __name__ == "__main__":
    for name, case in (("worked", WORKED), ("quarterly", QUARTERLY)):
        print(name)
        for row in run(case):
            print("  ", row[0], row[1], row[2])
    for cred in "NS":
        for base in "SCP":
            c = dict(BASES, credjuro=cred, fine=("2", base), fees=("10", base))
            r = {k: v for k, _, v in run(c)}
            print("bases", cred, base, r["fine base"], r["fine"], r["fine shown"], r["fees base"], r["fees"],
                  r["fees shown"], r["TOTAL"])
    R = R15
    r = {k: v for k, _, v in run(LARGE)}
    print("large", r["subtotal"], r["fine"], r["fees"], r["TOTAL"])
