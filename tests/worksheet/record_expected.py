#!/usr/bin/python3
"""Expected values of the record-calculation tests, worked out from the rules of the
record calculation with exact decimals (not from the program): the test index table,
the month walks with "one month later", the currency windows, the reform divisors and
every charge, rounded half away from zero at the documented points.

Run: /usr/bin/python3 tests/worksheet/record_expected.py  (prints one line per case)
The test table (record_tables.h builds the same one):
  months 01/1966 .. 12/2027, i = months since 01/1966
  BTN_TR (code 1)    = 1 + 0.0125 i
  INDICE2 (code 2)   = 40 - 0.05 i          (a falling index)
  IND_J_FED (code D) = 1 + 0.02 i
  VAR_J_FED = VAR_SELIC = 1 + month / 100   (1.01 in January .. 1.12 in December)
"""
from datetime import date, timedelta
from decimal import Decimal as D, ROUND_HALF_UP, getcontext

getcontext().prec = 50


def rnd(x, places):
    return x.quantize(D(1).scaleb(-places), rounding=ROUND_HALF_UP)


def parse(t):
    if t is None or t.strip(" .") == "":
        return None
    d, m, y = t.split(".")
    return date(int(y), int(m), int(d))


def txt(d):
    return "" if d is None else d.strftime("%d.%m.%Y")


def month_days(m, y):
    if m in (4, 6, 9, 11):
        return 30
    if m == 2:
        return 29 if (y % 100) % 4 == 0 else 28
    return 31


def novmes(d):
    return d + timedelta(days=month_days(d.month, d.year))


# ---- the test table
def idx(y, m):
    return (y - 1966) * 12 + (m - 1)


def in_table(y, m):
    return 1966 <= y <= 2027


def coef(code, y, m):
    if not in_table(y, m):
        return None
    i = idx(y, m)
    v = {"1": D(1) + D("0.0125") * i, "2": D(40) - D("0.05") * i, "D": D(1) + D("0.02") * i}.get(code)
    return v if v else None


def var_selic(y, m):
    return D(1) + D(m) / 100


def selic_column(target_y, target_m, y, m):
    """SELIC(m) after the accumulation for target T: 1 + sum VAR_SELIC(m+1 .. T-1) for m < T."""
    t = idx(target_y, target_m)
    k = idx(y, m)
    if k >= t or y < 1975:
        return D(0)
    s = D(1)
    for j in range(k + 1, t):
        yy, mm = 1966 + j // 12, j % 12 + 1
        s += var_selic(yy, mm)
    return s


def window(c, d):
    if date(1988, 12, 31) < d < date(1989, 1, 16):
        return c * 1000
    if date(1986, 2, 27) < d < date(1986, 3, 1):
        return c / 1000
    if date(1967, 1, 31) < d < date(1967, 2, 13):
        return c * 1000
    return c


REFORMS = [(date(1994, 6, 30), D(1)), (date(1993, 7, 31), D(2750)), (date(1990, 3, 15), D(2750000)),
           (date(1989, 1, 15), D(2750000)), (date(1986, 2, 27), D(2750000000)),
           (date(1984, 8, 14), D(2750000000000)), (date(1970, 5, 14), D(2750000000000)),
           (date(1967, 2, 12), D(2750000000000)), (date(1942, 10, 31), D(2750000000000000))]


def reforma(d, before=D(1)):
    for after, div in REFORMS:
        if d > after:
            return div
    return before


def interest_walk(start, update):
    """Literal walk: steps (the passing one included) and the steps at 0.5 %."""
    if start is None:
        return 0, 0
    if start.day < 28:
        d, limit, cut = start, update, date(2003, 2, 1)
    else:
        d, limit, cut = start - timedelta(10), update - timedelta(10), date(2003, 1, 22)
    n = half = 0
    if d < limit:
        while True:
            d = novmes(d)
            n += 1
            if d < cut and d <= limit:
                half += 1
            if d > limit:
                break
    return n, half


def calc(code, due, desvio, update, value, comp=None, mora=None, dev_comp="N", tax_comp="0",
         esp_comp="S", dev_mora="N", tax_mora="0", esp_mora="S", multa="N", multa_perc="0",
         hon="N", hon_perc="0", tx_selic="S", selic_target=None):
    due, update, comp, mora = parse(due), parse(update), parse(comp), parse(mora)
    value, tax_comp, tax_mora = D(value), D(tax_comp), D(tax_mora)
    multa_perc, hon_perc = D(multa_perc), D(hon_perc)
    real = due + timedelta(desvio)
    out = dict(atualiz=None, atra=0, coef_vc=D(0), coef_pg=D(0), corr=D(0), m_comp=0, m_mora=0, m05=0,
               jrs_comp=D(0), jrs_mora=D(0), comp=D(0), mora=D(0), multa=D(0), hono=D(0), total=D(0))
    # due-month coefficient
    if real >= update:
        sought = (update.year, update.month)
        out["atualiz"] = update
    else:
        sought = (due.year, due.month)
    c1 = coef(code, *sought)
    if c1 is None:
        out["status"] = "due"
        return out
    c1 = window(c1, due)
    base = value / c1
    out["coef_vc"] = c1
    # months late and the date updated to
    steps = 0
    if real < update:
        d = real + timedelta(1)
        while True:
            out["atualiz"] = d - timedelta(1)
            d = novmes(d)
            steps += 1
            if d > update + timedelta(1):
                break
    atualiz = out["atualiz"]
    # months of interest
    nc, _ = interest_walk(comp, update)
    nm, half = interest_walk(mora, update)
    # update-month coefficient
    s2 = (update.year, update.month) if real > update else (atualiz.year, atualiz.month)
    c2 = coef(code, *s2)
    if c2 is None:
        out.update(status="update", atra=steps, m_comp=nc, m_mora=nm, m05=half)
        return out
    c2 = window(c2, atualiz)
    # correction and the no-shrink floor
    corr = rnd(base * c2, 2)
    if due > date(1996, 1, 1) and ((value > 0 and corr < value) or (value < 0 and corr > value)):
        corr = value
    out["coef_pg"] = c2
    fator = c2 / c1
    # code D with the Selic as a simple sum
    if code == "D" and tx_selic == "S" and due > date(1996, 1, 31):
        s = D(0)
        if (due.year, due.month) < (atualiz.year, atualiz.month) and coef("D", due.year, due.month):
            j = idx(due.year, due.month)
            while j < idx(atualiz.year, atualiz.month):
                s += var_selic(1966 + j // 12, j % 12 + 1)
                j += 1
        fator = 1 + s / 100
        corr = rnd(value * fator, 2)
        out["coef_pg"] = c1 * fator
    out["fator"] = fator
    out["corr"] = corr
    daily = multa == "E"
    dd = reforma(due) if daily else D(1)
    du = reforma(atualiz) if daily else D(1)

    def amount(f):
        if daily:
            return rnd((rnd(value * f, 2) - value) / (dd / du), 2)
        return rnd(corr * f, 2) - corr

    def growth(esp, t, n):
        return rnd((1 + t / 100) ** n, 4) if esp == "C" else rnd(1 + t * n / 100, 4)
    # compensatory interest
    n = nc - 1 if nc > 0 else 0
    out["m_comp"] = n
    if dev_comp == "S" and n > 0 and tax_comp > 0:
        f = growth(esp_comp, tax_comp, n)
        out["comp"] = amount(f)
        out["jrs_comp"] = rnd((f - 1) * 100, 4)
    # moratory interest
    n = nm - 1 if nm > 0 else 0
    out["m_mora"] = n
    out["m05"] = half
    if dev_mora == "S" and n > 0 and tax_mora > 0:
        f = growth(esp_mora, tax_mora, n)
        out["mora"] = amount(f)
        out["jrs_mora"] = rnd((f - 1) * 100, 4)
    elif dev_mora == "E":
        if mora is not None and in_table(mora.year, mora.month):
            p = selic_column(*selic_target, mora.year, mora.month) if mora < update else D(0)
            f = 1 + p / 100
            out["mora"] = amount(f)
            out["jrs_mora"] = rnd((f - 1) * 100, 4)
    elif dev_mora == "M" and n > 0:
        f = rnd((D("0.5") * half + D("1.0") * (n - half)) / 100 + 1, 4)
        out["mora"] = amount(f)
        out["jrs_mora"] = rnd((f - 1) * 100, 4)
    elif dev_mora == "G" and n > 0 and tax_mora > 0 and corr != 0:
        a = 12 * tax_mora
        y = sum(1 / (1 + a / 1200 * k) for k in range(1, n + 1))
        p = corr / y
        juros = p * n - corr
        out["mora"] = rnd(juros, 2)
        out["jrs_mora"] = rnd(((corr + juros) / corr - 1) * 100, 4)
    # fine
    if daily:
        days = (atualiz - real).days
        p = ((D("1.0033") ** days) - 1) * 100 if esp_mora == "C" else D("0.33") * days
        p = max(min(p, multa_perc), D(0))
        out["perc"] = p
        out["multa"] = amount(1 + p / 100)
    elif multa == "S":
        b = corr + out["comp"] + out["mora"]
        out["multa"] = rnd(b * (1 + multa_perc / 100), 2) - b
    # fees
    if hon == "S" and hon_perc > 0:
        if daily:
            out["hono"] = amount(1 + hon_perc / 100)
        else:
            b = corr + out["comp"] + out["mora"] + out["multa"]
            out["hono"] = rnd(b * (1 + hon_perc / 100), 2) - b
    out["total"] = corr + out["comp"] + out["mora"] + out["multa"] + out["hono"]
    out["atra"] = max(steps - 1, 0)
    out["status"] = "done"
    return out


def show(name, o):
    keys = ["status", "atualiz", "atra", "coef_vc", "coef_pg", "corr", "m_comp", "m_mora", "m05",
            "jrs_comp", "comp", "jrs_mora", "mora", "multa", "hono", "total"]
    parts = []
    for k in keys:
        v = o.get(k)
        if k == "atualiz":
            v = txt(v)
        elif k in ("coef_vc", "coef_pg"):
            v = rnd(v, 8)
        parts.append(f"{k}={v}")
    print(f"{name}: " + " ".join(parts) + (f" perc={o['perc']}" if "perc" in o else ""))


def gauss_percent(t, n):
    a = 12 * D(t)
    y = sum(1 / (1 + a / 1200 * k) for k in range(1, n + 1))
    return (D(n) / y - 1) * 100


CASES = {
    # date walks, due days 28-31 of 01/2021
    "walk 31.01 to 31.05": dict(code="1", due="28.01.2021", desvio=3, update="31.05.2021", value="1000"),
    "walk 30.01 to 31.03": dict(code="1", due="28.01.2021", desvio=2, update="31.03.2021", value="1000"),
    "walk 29.01 to 31.03": dict(code="1", due="28.01.2021", desvio=1, update="31.03.2021", value="1000"),
    "walk 28.01 to 31.03": dict(code="1", due="28.01.2021", desvio=0, update="31.03.2021", value="1000"),
    "walk 31.01 to 31.03": dict(code="1", due="28.01.2021", desvio=3, update="31.03.2021", value="1000"),
    "walk 29.01 to 28.02": dict(code="1", due="28.01.2021", desvio=1, update="28.02.2021", value="1000"),
    "walk 30.01 to 01.03": dict(code="1", due="28.01.2021", desvio=2, update="01.03.2021", value="1000"),
    "walk 31.01 to 02.03": dict(code="1", due="28.01.2021", desvio=3, update="02.03.2021", value="1000"),
    "walk 31.01.2020 to 31.12.2020": dict(code="1", due="28.01.2020", desvio=3, update="31.12.2020", value="1000"),
    # due on or after the update date
    "due on update": dict(code="1", due="15.03.2021", desvio=0, update="15.03.2021", value="1000"),
    "due after update": dict(code="1", due="20.04.2021", desvio=0, update="15.03.2021", value="1000"),
    "real due after update": dict(code="1", due="28.03.2021", desvio=3, update="30.03.2021", value="1000"),
    # currency windows
    "window due 10.01.1989": dict(code="1", due="10.01.1989", desvio=0, update="20.03.1989", value="1000"),
    "window due 20.01.1989": dict(code="1", due="20.01.1989", desvio=0, update="20.03.1989", value="1000"),
    "window due 28.02.1986": dict(code="1", due="28.02.1986", desvio=0, update="10.05.1986", value="1000"),
    "window due 05.02.1967": dict(code="1", due="05.02.1967", desvio=0, update="10.04.1967", value="1000"),
    "window update 10.01.1989": dict(code="1", due="10.11.1988", desvio=0, update="12.01.1989", value="1000"),
    "window update 28.02.1986": dict(code="1", due="28.12.1985", desvio=0, update="28.02.1986", value="1000"),
    "window update 12.02.1967": dict(code="1", due="12.12.1966", desvio=0, update="12.02.1967", value="1000"),
    "window update 13.02.1967": dict(code="1", due="13.12.1966", desvio=0, update="13.02.1967", value="1000"),
    # the no-shrink floor
    "floor 10.02.1996 debt": dict(code="2", due="10.02.1996", desvio=0, update="10.06.1996", value="1000"),
    "floor 10.02.1996 payment": dict(code="2", due="10.02.1996", desvio=0, update="10.06.1996", value="-1000"),
    "floor 01.01.1996 debt": dict(code="2", due="01.01.1996", desvio=0, update="10.06.1996", value="1000"),
    # code D
    "D simple 15.03.2000": dict(code="D", due="15.03.2000", desvio=0, update="20.05.2000", value="1000"),
    "D simple later month": dict(code="D", due="15.06.2000", desvio=0, update="20.05.2000", value="1000"),
    "D compound 15.03.2000": dict(code="D", due="15.03.2000", desvio=0, update="20.05.2000", value="1000", tx_selic="C"),
    "D simple 31.01.1996": dict(code="D", due="28.01.1996", desvio=3, update="20.05.1996", value="1000"),
    # mixed kind M
    "M 10.01.2002 to 10.03.2003": dict(code="1", due="10.01.2002", desvio=0, update="10.03.2003", value="1000",
                                       mora="10.01.2002", dev_mora="M"),
    "M 10.01.2002 to 10.03.2002": dict(code="1", due="10.01.2002", desvio=0, update="10.03.2002", value="1000",
                                       mora="10.01.2002", dev_mora="M"),
    "M 20.12.2002 to 20.04.2003": dict(code="1", due="20.12.2002", desvio=0, update="20.04.2003", value="1000",
                                       mora="20.12.2002", dev_mora="M"),
    "M 31.12.2002 to 31.03.2003": dict(code="1", due="28.12.2002", desvio=3, update="31.03.2003", value="1000",
                                       mora="31.12.2002", dev_mora="M"),
    "M 10.02.2003 to 10.06.2003": dict(code="1", due="10.02.2003", desvio=0, update="10.06.2003", value="1000",
                                       mora="10.02.2003", dev_mora="M"),
    # start dates
    "start 30.01.2021 to 01.03.2021": dict(code="1", due="28.01.2021", desvio=2, update="01.03.2021", value="1000",
                                           comp="30.01.2021", dev_comp="S", tax_comp="1"),
    "start 30.01.2021 to 02.03.2021": dict(code="1", due="28.01.2021", desvio=2, update="02.03.2021", value="1000",
                                           comp="30.01.2021", dev_comp="S", tax_comp="1"),
    "blank start": dict(code="1", due="10.01.2021", desvio=0, update="10.06.2021", value="1000",
                        dev_comp="S", tax_comp="1", dev_mora="S", tax_mora="1"),
    # Selic kind E (accumulated for 06/2021)
    "E start 10.02.2021": dict(code="1", due="10.02.2021", desvio=0, update="20.06.2021", value="1000",
                               mora="10.02.2021", dev_mora="E", tax_mora="1", selic_target=(2021, 6)),
    "E start not in table": dict(code="1", due="10.02.2021", desvio=0, update="20.06.2021", value="1000",
                                 mora="10.02.1965", dev_mora="E", tax_mora="1", selic_target=(2021, 6)),
    "E start on update": dict(code="1", due="10.02.2021", desvio=0, update="20.06.2021", value="1000",
                              mora="20.06.2021", dev_mora="E", tax_mora="1", selic_target=(2021, 6)),
    # Gauss
    "G n=1 t=1": dict(code="1", due="10.01.2021", desvio=0, update="10.02.2021", value="1000",
                      mora="10.01.2021", dev_mora="G", tax_mora="1"),
    "G n=2 t=1": dict(code="1", due="10.01.2021", desvio=0, update="10.03.2021", value="1000",
                      mora="10.01.2021", dev_mora="G", tax_mora="1"),
    "G n=12 t=1": dict(code="1", due="10.01.2020", desvio=0, update="10.01.2021", value="10000",
                       mora="10.01.2020", dev_mora="G", tax_mora="1"),
    "G corrected 0": dict(code="1", due="10.01.2020", desvio=0, update="10.01.2021", value="0",
                          mora="10.01.2020", dev_mora="G", tax_mora="1"),
    # fine E (days up to the date updated to)
    "fine E simple 31 days": dict(code="1", due="10.01.2021", desvio=0, update="20.02.2021", value="1000",
                                  multa="E", multa_perc="20"),
    "fine E compound 31 days": dict(code="1", due="10.01.2021", desvio=0, update="20.02.2021", value="1000",
                                    multa="E", multa_perc="20", esp_mora="C"),
    "fine E simple 59 days": dict(code="1", due="10.01.2021", desvio=0, update="20.03.2021", value="1000",
                                  multa="E", multa_perc="20"),
    "fine E compound 59 days capped": dict(code="1", due="10.01.2021", desvio=0, update="20.03.2021", value="1000",
                                           multa="E", multa_perc="20", esp_mora="C"),
    "fine E simple 90 days capped": dict(code="1", due="10.01.2021", desvio=0, update="20.04.2021", value="1000",
                                         multa="E", multa_perc="20"),
    "fine E due after update": dict(code="1", due="10.05.2021", desvio=0, update="20.04.2021", value="1000",
                                    multa="E", multa_perc="20"),
    "fine E cruzeiros reais kept": dict(code="1", due="10.01.1994", desvio=0, update="20.04.1994", value="1000000",
                                        multa="E", multa_perc="20", hon="S", hon_perc="10",
                                        comp="10.01.1994", dev_comp="S", tax_comp="1"),
    "fine E into reais": dict(code="1", due="10.05.1994", desvio=0, update="20.08.1994", value="1000000",
                              multa="E", multa_perc="20", hon="S", hon_perc="10",
                              comp="10.05.1994", dev_comp="S", tax_comp="1"),
    "fine E cruzeiros into cruzeiros reais": dict(code="1", due="10.01.1993", desvio=0, update="20.10.1993",
                                                  value="5000000", multa="E", multa_perc="20",
                                                  mora="10.01.1993", dev_mora="S", tax_mora="1"),
    # fees on both bases
    "fees on the charges": dict(code="1", due="10.01.2021", desvio=0, update="20.04.2021", value="1000",
                                comp="10.01.2021", dev_comp="S", tax_comp="1", multa="S", multa_perc="2",
                                hon="S", hon_perc="10"),
    "fees on the value, fine E": dict(code="1", due="10.01.2021", desvio=0, update="20.04.2021", value="1000",
                                      comp="10.01.2021", dev_comp="S", tax_comp="1", multa="E", multa_perc="20",
                                      hon="S", hon_perc="10"),
    # missing coefficients
    "no due month": dict(code="1", due="10.12.1965", desvio=0, update="20.04.2021", value="1000",
                         comp="10.12.1965"),
    "no update month": dict(code="1", due="10.10.2027", desvio=0, update="20.04.2028", value="1000",
                            comp="10.10.2027", mora="10.11.2027"),
    # the worked record
    "worked": dict(code="1", due="15.03.2019", desvio=0, update="20.05.2021", value="1000",
                   comp="15.03.2019", dev_comp="S", tax_comp="1", esp_comp="C",
                   mora="15.04.2019", dev_mora="S", tax_mora="1", esp_mora="S",
                   multa="S", multa_perc="2", hon="S", hon_perc="10"),
}

if __name__ == "__main__":
    for name, kw in CASES.items():
        show(name, calc(**kw))
    for n in (1, 2, 12):
        print(f"gauss percent t=1 n={n}: {gauss_percent(1, n)}")
