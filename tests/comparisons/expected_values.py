#!/usr/bin/python3
# Expected figures of the comparison tests, worked out from the formulas with decimal
# arithmetic (halves away from zero), independently of the program.
from decimal import Decimal as D, ROUND_HALF_UP, getcontext

getcontext().prec = 40


def r(x, n):
    return x.quantize(D(1).scaleb(-n), rounding=ROUND_HALF_UP)


def charges(value, i, f, comp=None, mora=None, selic=None, fine=None, fees=None):
    """comp/mora: (rate, months, compound); selic: accumulated percent."""
    corr = r(value * (f / i), 2)
    c = m = fi = fe = D(0)
    if comp:
        rate, n, compound = comp
        fac = r((1 + rate / 100) ** n if compound else 1 + rate * n / 100, 4)
        c = r(corr * fac, 2) - corr
    if mora:
        rate, n, compound = mora
        fac = r((1 + rate / 100) ** n if compound else 1 + rate * n / 100, 4)
        m = r(corr * fac, 2) - corr
    if selic is not None:
        m = r(corr * (1 + selic / 100), 2) - corr
    base = corr + c + m
    if fine:
        fi = r(base * (1 + fine / 100), 2) - base
    base += fi
    if fees:
        fe = r(base * (1 + fees / 100), 2) - base
    return corr, c, m, fi, fe, corr + c + m + fi + fe


print("comparative A", charges(D("1000"), D("1"), D("1.00743"), comp=(D(1), 2, False), mora=(D(1), 2, True),
                                fine=D(2), fees=D(10)))
print("comparative B", charges(D("1234.56"), D("137.2211"), D("158.9473"), comp=(D("0.5"), 5, True), fine=D(10)))
print("comparative C", charges(D("500"), D("2"), D("3"), selic=D("12.34"), fees=D(20)))
print("comparative D (x1000)", charges(D("100"), D("0.5") * 1000, D("600")))
print("comparative Selic sum factor", 1 + (D("1.45") + D("1.30")) / 100, charges(D("1000"), D(1), 1 + (D("1.45") + D("1.30")) / 100))

# Variation between two months with the conversions
def variation(i, f, convf, convi):
    return (f * convf / (i * convi) - 1) * 100, f / i

print("variation 06.1994-07.1994", variation(D("2.5"), D("0.001"), 2750, 1))
print("variation 07.1993-08.1993", variation(D("300"), D("0.36"), 2750000, 2750))
print("bar of 5 % against 10 %", r(D(5) * (D(60) / D(10)), 0))

# Savings losses
def period(s, f, ipc):
    c = (f / s / D("1.005") - 1) * 100
    rr = ((c / 100 + 1) * (D("0.5") / 100 + 1) - 1) * 100
    e = ((ipc / 100 + 1) * (D("0.5") / 100 + 1) - 1) * 100
    due = s * (e / 100 + 1)
    return dict(c=c, r=rr, credited=f - s, e=e, due_balance=due, due_amount=due - s, loss=due - f)

print("savings period 1", period(D(1000), D(1200), D("26.06")))
print("savings period 2", period(D(1000), D(1300), D("42.72")))
print("limit period 2 on 1000", D(1000) * ((1 + D("42.72") / 100) * D("1.005")))

# FGTS
def fgts(b88, b90, cred89, cred90, base89, base90, index):
    per89 = r(b88 * D("0.1665") * cred89 / 1000, 2)
    per90 = r(b90 * D("0.4480") * cred90, 2)
    v89 = per89 / base89 * index
    v90 = r(per90 / base90 * index, 2)
    return dict(per89=per89, per90=per90, cred89=r(b88 * cred89 / 1000, 2), cred90=r(b90 * (cred90 - 1), 2),
                v89=v89, v90=v90, coef89=index / base89, coef90=index / base90, total=v89 + v90,
                due89=r((cred89 * (1 + D("0.1665")) - 1) * 100, 4), due90=r((cred90 * (1 + D("0.4480")) - 1) * 100, 4))

print("fgts 3", fgts(D(100000), D(100000), D("1.879083"), D("1.002466"), D("0.075396"), D("6.936777"), D("1.5")))
print("fgts 6", fgts(D(100000), D(100000), D("1.893071"), D("1.004867"), D("0.083934"), D("7.989195"), D("2.25")))
