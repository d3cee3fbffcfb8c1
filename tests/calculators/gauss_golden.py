#!/usr/bin/python3
# Builds the expected temp\gauss.txt of a 2-month Gauss loan (1.000,00 at 24 % a year
# from 01.01.2025) from the layout of the text report, with decimal arithmetic; the
# print date and time are the placeholders DD.MM.YYYY and HH:MM:SS.
from decimal import Decimal as D, ROUND_HALF_UP, getcontext
getcontext().prec = 50

def r(x, d): return x.quantize(D(1).scaleb(-d), rounding=ROUND_HALF_UP)

def br(x, ints, dec, thousands=True):
    # Brazilian picture: digit places right-aligned, thousands points, decimal comma
    x = r(D(x), dec)
    neg = x < 0
    s = f"{abs(x):.{dec}f}"
    ip, fp = (s.split('.') + [''])[:2]
    groups = ip
    if thousands:
        g = []
        while len(ip) > 3: g.insert(0, ip[-3:]); ip = ip[:-3]
        g.insert(0, ip); groups = '.'.join(g)
    body = ('-' if neg else '') + groups + (',' + fp if dec else '')
    width = ints + (ints - 1) // 3 * (1 if thousands else 0) + (1 + dec if dec else 0)
    return body.rjust(width)

K, RATE, N, DATE = D(1000), D(24), 2, "01.01.2025"
y = sum(1 / (1 + RATE / 1200 * x) for x in range(1, N + 1))
mp = r(K / y, 2)
mpnd = r((mp * N - K) / ((N + 1) * (D(N) / 2)), 8)
js = [r((N + 1 - x) * mpnd, 2) for x in range(1, N + 1)]
dates = ["01.02.2025", "01.03.2025"]   # 01.01 + 31 days, 01.02 + 28 days

out, col = [], 0
def line(down, *parts):
    global col
    out.append("\r\n" * down)
    col = 0
    for c, t in parts:
        at(c, t)
def at(c, t):
    global col
    out.append(" " * (c - col)); out.append(t); col = c + len(t)

M9 = lambda x: br(x, 9, 2); M8 = lambda x: br(x, 8, 2); M10 = lambda x: br(x, 10, 2)
line(0, (5, "=" * 56))
line(2, (5, "Financiamento pelo Metodo de Gauss"))
line(2, (5, "Capital R$"), (24, M9(K)))
line(1, (5, "Taxa de Juros:"), (30, br(RATE, 2, 4, False) + "%"), (39, "ao ano."))
line(1, (5, "Prazo do Financiamento:"), (35, str(N).rjust(3)), (39, "meses."))
line(1, (5, "Data do emprestimo: " + DATE))
line(2, (5, "Prestacao mensal R$"), (25, M8(mp)))
line(1, (5, "Indice Ponderado"), (24, br(mpnd, 5, 8, False)))
line(1, (5, "Juros = Prestacoes Restantes X Indice Ponderado"))
line(1, (5, "Amortizacao = Prestacao - Juros"))
line(1, (5, "Saldo = Saldo Anterior + Lancamento"))
line(2, (5, "Data da impressao: DD.MM.YYYY Hora: HH:MM:SS"))
line(1, (5, "-" * 56))
line(1, (5, "Data       Historico           Lancamento          Saldo"))
line(1, (5, "-" * 56))
bal = -K
line(1, (5, DATE + " Capital"), (32, M9(-K)), (47, M9(bal)))
for x in range(1, N + 1):
    j = js[x - 1]
    bal -= j
    line(1, (5, dates[x - 1] + " Juros"), (33, M8(-j)), (47, M9(bal)))
    bal += mp
    line(1, (5, dates[x - 1] + " Prestacao " + f"{x:03d}/{N + 1 - x:03d}"), (33, M8(mp)), (47, M9(bal)))
isum = sum(js); csum = sum(mp - j for j in js)
line(2, (5, "Somatorio dos Juros....................R$"), (47, M9(isum)))
line(1, (5, "Somatorio da Amortizacao...............R$"), (47, M9(csum)))
line(1, (5, "Total ( Juros + Amortizacao )..........R$"), (47, M9(isum + csum)))
line(3, (5, "=" * 56))
line(1, (5, "=" * 56))
# The Price comparison at 24 / 12 = 2 % a month.
i = RATE / 12 / 100
inst = K * i / (1 - (1 + i) ** -N)
line(4, (5, "               COMPARATIVO COM A TABELA PRICE"))
line(2, (5, "Financiamento pela Tabela Price"))
line(2, (5, "          Data do Emprestimo: "), (38, DATE))
line(1, (5, "               Taxa de Juros:"), (35, br(RATE, 2, 4, False)), (43, "% ao ano;"))
line(1, (5, "      Prazo do Financiamento:"), (37, str(N).rjust(3)), (42, "meses;"))
line(1, (5, "                  Capital R$: "), (38, M10(K)))
line(1, (5, "       Valor da Prestacao R$: "), (38, M10(inst)))
line(1, (5, "            Total a Prazo R$: "), (38, M10(inst * N)))
line(2, (5, "Data da Impressao: DD.MM.YYYY Hora: HH:MM:SS"))
line(1, (5, "-" * 63))
line(1, (5, "Data       Historico           Lancamento R$           Saldo R$"))
line(1, (5, "-" * 63))
bal = -K
line(1, (5, DATE + " Capital........."), (33, M10(-K)), (52, M10(-K)))
paid = D(0)
for k in range(1, N + 1):
    j = bal * RATE / 12 / 100
    bal += j; paid += j
    line(1, (5, dates[k - 1] + " Juros..........."), (33, M10(j)), (52, M10(bal)))
    bal += inst
    line(1, (5, dates[k - 1] + " Prestacao " + f"{k:03d}/{N + 1 - k:03d}"), (33, M10(inst)), (52, M10(bal)))
line(1, (5, "-" * 63))
line(2, (5, "Somatorio dos Juros.......................R$"), (52, M10(-paid)))
line(1, (5, "Somatorio da Amortizacao..................R$"), (52, M10(inst * N + paid)))
line(1, (5, "Total ( Juros + Amortizacao ).............R$"), (52, M10(inst * N)))
line(3, (5, "=" * 63))
line(1, (5, "=" * 63))
open("data/gauss_2_months.txt", "wb").write("".join(out).encode("ascii"))
