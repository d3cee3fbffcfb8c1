#!/usr/bin/python3
# Expected values of the calculator formulas, worked out with decimal arithmetic from
# the textbook definitions (and a step-by-step walk of each search grid), apart from
# the program's code.
from decimal import Decimal as D, getcontext, ROUND_HALF_UP
getcontext().prec = 60

def r(x, d):
    return x.quantize(D(1).scaleb(-d), rounding=ROUND_HALF_UP)

def pw(b, e):
    # real exponent through exp/ln
    return (b.ln() * e).exp()

def pmt(pv, i, n):
    return pv / n if i == 0 else pv * i / (1 - pw(1 + i, -n))

def pv_of(p, i, n):
    return p * (1 - pw(1 + i, -n)) / i

def price_rate(pv, n, target):
    # largest multiple of 1e-7 with pmt <= target, by the six step loops of the search
    rate = D(0)
    steps = [(D('0.01'), '<'), (D('-0.001'), '>'), (D('0.0001'), '<'), (D('-0.00001'), '>'),
             (D('0.000001'), '<'), (D('-0.0000001'), '>')]
    first = True
    for step, cond in steps:
        cur = pmt(pv, rate, n) if not first else D(0)
        while (cur < target) if cond == '<' else (cur > target):
            rate += step
            cur = pmt(pv, rate, n)
        first = False
    return rate

def price_term(pv, i, target):
    n = D(0); cur = pv
    for step, cond in [(D('0.01'), '>'), (D('-0.001'), '<'), (D('0.0001'), '>')]:
        while (cur > target) if cond == '>' else (cur < target):
            n += step
            cur = pmt(pv, i, n) if n > 0 else pv
    return n

print("price instalment 1000 1% 12:", r(pmt(D(1000), D('0.01'), D(12)), 7))
print("price instalment 50000 1.5% 36:", r(pmt(D(50000), D('0.015'), D(36)), 7))
print("price instalment 1000 1% 12.5:", r(pmt(D(1000), D('0.01'), D('12.5')), 7))
print("price pv 88.85 1% 12:", r(pv_of(D('88.85'), D('0.01'), D(12)), 7))
print("price pv 100 2% 24:", r(pv_of(D(100), D('0.02'), D(24)), 7))
for pv, n, t in [(1000, 12, '88.85'), (1200, 12, '100.50'), (5000, 24, '250.00'), (1000, 1, '1010.00')]:
    k = price_rate(D(pv), D(n), D(t))
    print("price rate", pv, n, t, ":", k, r(pmt(D(pv), k, D(n)), 6))
for pv, i, t in [(1000, '0.01', '100'), (1000, '0.01', '10.01'), (2500, '0.025', '300')]:
    n = price_term(D(pv), D(i), D(t))
    p = pmt(D(pv), D(i), n)
    print("price term", pv, i, t, ":", n, r(p, 6), "total", r(p * n, 2))

def sac(c, rate, m):
    a = c / m; bal = c; s = D(0)
    for k in range(m):
        j = bal * rate / 100; bal += j; inst = a + j; s += inst; bal -= inst
    return r(a + c * rate / 100, 2), r(a + a * rate / 100, 2), r(s, 2), bal
print("sac 1000 1 10:", sac(D(1000), D(1), 10))
print("sac 25000 0.85 120:", sac(D(25000), D('0.85'), 120))

def gauss(k, rate, n):
    y = sum(1 / (1 + rate / 1200 * x) for x in range(1, n + 1))
    mp = r(k / y, 2)
    mpnd = r((mp * n - k) / ((n + 1) * (D(n) / 2)), 8)
    js = [r((n + 1 - x) * mpnd, 2) for x in range(1, n + 1)]
    return r(y, 7), mp, mpnd, js[0], js[-1], sum(js), sum(mp - j for j in js)
print("gauss 10000 12 12:", gauss(D(10000), D(12), 12))
print("gauss 1000 24 2:", gauss(D(1000), D(24), 2))
def gprice(k, rate, n):
    i = rate / 12 / 100
    inst = pmt(k, i, D(n))
    bal = -k; js = D(0)
    for _ in range(n):
        j = bal * rate / 12 / 100; bal += j; js += j; bal += inst
    return r(inst, 2), r(inst * n, 2), r(-js, 2), r(inst * n + js, 2)
print("gauss price 10000 12 12:", gprice(D(10000), D(12), 12))
print("gauss price 1000 24 2:", gprice(D(1000), D(24), 2))

def fut(kind, n, rate, v):
    i = rate / 100
    if kind == 'S': return r(v * pw(1 + i, n), 2)
    return r((1 + i) * (pw(1 + i, n) - 1) / i * v, 2)
print("fut S 12 1 1000:", fut('S', D(12), D(1), D(1000)))
print("fut M 12 1 100:", fut('M', D(12), D(1), D(100)))
def months(kind, rate, v, final):
    n = D(0)
    while final > (fut(kind, n, rate, v) if n > 0 else (v if kind == 'S' else D(0))):
        n += D('0.01')
    return n
def rate_s(kind, n, v, final):
    rt = D(0) if kind == 'S' else D('0.00001')
    while final > (fut(kind, n, rt, v) if rt > 0 else v):
        rt += D('0.0001')
    return rt
print("months S 1 1000 1126.83:", months('S', D(1), D(1000), D('1126.83')))
print("months M 1 100 1280.93:", months('M', D(1), D(100), D('1280.93')))
print("months S 0.5 250 300:", months('S', D('0.5'), D(250), D(300)))
print("rate S 12 1000 1126.83:", rate_s('S', D(12), D(1000), D('1126.83')))
print("rate M 12 100 1280.93:", rate_s('M', D(12), D(100), D('1280.93')))
print("rate M 12 100 1200:", rate_s('M', D(12), D(100), D(1200)))
print("initial S:", r(D('1126.83') / pw(D('1.01'), D(12)), 2))
i = D('0.01')
print("deposit M:", r(D('1280.93') * i / ((1 + i) * (pw(1 + i, D(12)) - 1)), 2))

def savings(n, p, z, t, u):
    i = t / 100; uu = u / 100; bal = p
    for _ in range(1, n):
        z = z * (1 + uu); bal = bal * (1 + i) + z
    bal *= 1 + i
    g = (1 + uu) ** n
    return r(bal, 2), r(bal * D('0.005'), 2), r(bal * D('0.005') / g, 2), r((g - 1) * 100, 4)
print("savings 12 1000 100 0.5 0:", savings(12, D(1000), D(100), D('0.5'), D(0)))
print("savings 12 1000 100 0.5 1:", savings(12, D(1000), D(100), D('0.5'), D(1)))
print("savings 1 500 100 1 0:", savings(1, D(500), D(100), D(1), D(0)))
print("savings 24 0 200 0.7 0.3 (initial from monthly 200):", savings(24, D(200), D(200), D('0.7'), D('0.3')))

def eq_annual(a, d):
    ca = 1 + a / 100; cm = pw(ca, 1 / D(12)); cd = pw(cm, 1 / D(d))
    return [r(x, 7) for x in (ca, cm, cd, (cm - 1) * 100, (cd - 1) * 100, a / 12, a / 12 / d, 1 + a / 100, 1 + a / 1200, 1 + a / 12 / d / 100)]
def eq_monthly(m, d):
    cm = 1 + m / 100; ca = cm ** 12; a = (ca - 1) * 100; cd = pw(pw(1 + a / 100, 1 / D(12)), 1 / D(d))
    return [r(x, 7) for x in (ca, a, cd, (cd - 1) * 100, m * 12, m / d)]
def eq_daily(dd, d):
    cd = 1 + dd / 100; cm = cd ** d; ca = cm ** 12
    return [r(x, 7) for x in (cm, ca, (cm - 1) * 100, (ca - 1) * 100, dd * d, dd * d * 12)]
print("eq annual 12 30:", eq_annual(D(12), 30))
print("eq monthly 1 30:", eq_monthly(D(1), 30))
print("eq monthly 1 31:", eq_monthly(D(1), 31))
print("eq daily 0.05 30:", eq_daily(D('0.05'), 30))
