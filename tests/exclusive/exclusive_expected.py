#!/usr/bin/python3
"""Expected values of the exclusive-table tests, worked out with exact decimals from the
rules of the tables (not from the program), rounded half away from zero to 4 decimals at
every step (2 for a minimum wage), the currency divisions applied on leaving the month.

Run: /usr/bin/python3 tests/exclusive/exclusive_expected.py  (one line per case)
"""
from decimal import Decimal as D, ROUND_HALF_UP, getcontext

getcontext().prec = 50


def rnd(x, places):
    return x.quantize(D(1).scaleb(-places), rounding=ROUND_HALF_UP)


DIV = {(1994, 6): D(2750), (1993, 7): D(1000), (1988, 12): D(1000), (1986, 2): D(1000), (1967, 1): D(1000)}


def chain(coef, year, month, var, name):
    nxt = rnd(D(coef) * (1 + D(var) / 100), 4)
    if (year, month) in DIV:
        nxt = rnd(nxt / DIV[(year, month)], 4)
    if name.startswith("SAL. MIN."):
        nxt = rnd(nxt, 2)
    return nxt


CHAIN_CASES = [
    ("plain month", "1.2345", 2024, 5, "0.5", "IGP-DI/FGV"),
    ("half away from zero", "2.5", 2024, 5, "0.01", "IGP-DI/FGV"),
    ("falling", "100", 2024, 5, "-0.0051", "INPC/IBGE"),
    ("real", "1234.5678", 1994, 6, "42.19", "IGP-DI/FGV"),
    ("cruzeiro real", "98765.4321", 1993, 7, "31.25", "IGP-DI/FGV"),
    ("cruzado novo", "5555.5555", 1988, 12, "28.79", "OTN"),
    ("cruzado", "123456.789", 1986, 2, "14.98", "ORTN"),
    ("cruzeiro novo", "4321.1234", 1967, 1, "2.1", "INCC/FGV"),
    ("minimum wage", "1045", 2020, 3, "2.3456", "SAL. MIN."),
    ("own name as minimum wage", "1045", 2020, 3, "2.3456", "SAL. MIN.X"),
    ("minimum wage into the real", "64790.25", 1994, 6, "3.3333", "SAL. MIN."),
    ("own name TRX", "1.2345", 2024, 5, "0.0371", "TRX"),
    ("July 1994 itself", "1.2345", 1994, 7, "6.95", "IGP-DI/FGV"),
]

if __name__ == "__main__":
    for name, coef, y, m, v, n in CHAIN_CASES:
        print(f"chain {name}: {chain(coef, y, m, v, n)}")
    # A walk of IGP-DI/FGV from 06/1994 over four months.
    c = D("1234.5678")
    for (y, m, v) in [(1994, 6, "42.19"), (1994, 7, "5.47"), (1994, 8, "3.34"), (1994, 9, "1.55")]:
        c = chain(c, y, m, v, "IGP-DI/FGV")
        print(f"walk {m:02d}/{y} -> {c}")
