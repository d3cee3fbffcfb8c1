#!/usr/bin/python3
# Converts the collected official figures (CSV files with a decimal point, one per series)
# into the project's data files under data/: one plain-text file per primary series, a
# header naming the source, then one "yyyy-mm value" line per month. Run once when the
# collection changes:  tools/tabelas/importar.py <pasta dos CSV> data
# Levels are written in the currency of their own month; a line "yyyy-mm var x" gives
# the variation of a month that the levels alone cannot (the month a unit ended).
import csv
import os
import sys
from decimal import Decimal, ROUND_HALF_UP

SRC, DST = sys.argv[1], sys.argv[2]


def rows(name):
    with open(os.path.join(SRC, name), encoding='utf-8') as f:
        return list(csv.DictReader(f))


def write(name, header, lines):
    with open(os.path.join(DST, name), 'w', encoding='utf-8', newline='\n') as f:
        for h in header:
            f.write(('# ' + h).rstrip() + '\n')
        for line in lines:
            f.write(line + '\n')


def monthly(name, first=None, last=None, skip=lambda r: False):
    out = []
    for r in rows(name):
        m = r['mes']
        if (first and m < first) or (last and m > last) or skip(r):
            continue
        note = '  # derivado' if 'DERIVADO' in r['fonte'].upper() else ''
        out.append(f"{m} {r['valor']}{note}")
    return out


VARIACAO = ['tipo: variação', 'Variação do mês em %, do início do mês ao início do mês seguinte.']
NIVEL = ['tipo: nível', 'Valor da unidade no início do mês, na moeda do próprio mês.']

series = [
    ('igp_di.txt', 'igpdi_mensal_pct.csv', 'IGP-DI — Índice Geral de Preços, Disponibilidade Interna (FGV/IBRE)',
     'Banco Central, SGS 190; cópias públicas investash/inflacao e investash/dados-economicos.'),
    ('igp_m.txt', 'igpm_mensal_pct.csv', 'IGP-M — Índice Geral de Preços do Mercado (FGV/IBRE)',
     'Banco Central, SGS 189; cópias públicas investash/inflacao, monitor-economia-br, companies_indicators_br.'),
    ('inpc.txt', 'inpc_mensal_pct.csv', 'INPC — Índice Nacional de Preços ao Consumidor (IBGE)',
     'Banco Central, SGS 188; cópias públicas investash/inflacao, monitor-economia-br.'),
    ('ipca.txt', 'ipca_mensal_pct.csv', 'IPCA — Índice Nacional de Preços ao Consumidor Amplo (IBGE)',
     'Banco Central, SGS 433, e API do IBGE; cópias públicas investash/inflacao, monitor-economia-br.'),
    ('ipc_fgv.txt', 'ipc_br_fgv_mensal_pct.csv', 'IPC/FGV — Índice de Preços ao Consumidor Brasil (FGV/IBRE)',
     'Banco Central, SGS 191; cópias públicas investash/inflacao e investash/dados-economicos.'),
    ('incc.txt', 'incc_di_mensal_pct.csv', 'INCC-DI — Índice Nacional de Custo da Construção (FGV/IBRE)',
     'Banco Central, SGS 192; cópia pública companies_indicators_br. Falta 12/2023.'),
    ('ipc_fipe.txt', 'ipc_fipe_mensal_pct.csv', 'IPC/FIPE — Índice de Preços ao Consumidor do município de São Paulo (FIPE)',
     'Banco Central, SGS 193; cópias públicas investash/inflacao e investash/dados-economicos.'),
    ('ipca_e.txt', 'ipca15_ipcae_mensal_pct.csv', 'IPCA-E — IPCA-15 mensal (IBGE), a partir de 05/2000',
     'Banco Central, SGS 7478; cópias públicas investash/inflacao e investash/dados-economicos.',
     'O IPCA-E mensal de 01/2000 a 04/2000 não foi encontrado (o IBGE o publicava por trimestre).'),
    ('tr.txt', 'tr_mensal_dia1_pct.csv', 'TR — Taxa Referencial do período iniciado no dia 1 (Banco Central)',
     'Banco Central, SGS 226; cópias públicas investash/dados-economicos e ipeadata (BM12_TJTR12).',
     'Em 1991 a TRD do mês é esta mesma TR.'),
    ('selic.txt', 'selic_mensal_pct.csv', 'Selic — taxa acumulada no mês (Banco Central)',
     'Banco Central, SGS 4390; antes de 08/1986 ipeadata (BM12_TJOVER12). Faltam 03/1986 a 05/1986.'),
    ('cdi.txt', 'cdi_mensal_pct.csv', 'CDI — taxa acumulada no mês (Cetip/B3, via Banco Central)',
     'Banco Central, SGS 4391; ipeadata (BM12_TJCDI12).'),
    ('tbf.txt', 'tbf_mensal_dia1_pct.csv', 'TBF — Taxa Básica Financeira do período iniciado no dia 1 (Banco Central)',
     'ipeadata, BM12_TJTBF12.'),
    ('tjlp.txt', 'tjlp_mensal_pct_am_ipeadata.csv', 'TJLP — Taxa de Juros de Longo Prazo, equivalente mensal (% a.m., 2 casas)',
     'ipeadata, BM12_TJLP12. A TJLP oficial é anual por trimestre; esta é a sua taxa mensal equivalente.'),
    ('ipc_ibge.txt', 'ipc_ibge_mensal_pct.csv', 'IPC/IBGE — Índice de Preços ao Consumidor (IBGE), 03/1986 a 02/1991',
     'Tabela Prática do TJSP e tabela de fatores da CGJ/ES (razões entre fatores); 01/1989 = 70,28 e',
     '02/1989 = 3,60 como publicados (os tribunais usam 42,72 e 10,14: ver ipc_stj.txt). Faltam 02 a 05/1987.'),
    ('ipc_r.txt', 'ipc_r_mensal_pct.csv', 'IPC-r — Índice de Preços ao Consumidor, série r (IBGE), 07/1994 a 06/1995',
     'Resolução IBGE 23/1995 e notícias da época (Folha de S.Paulo) com os valores do IBGE.'),
    ('irsm.txt', 'irsm_mensal_pct.csv', 'IRSM — Índice de Reajuste do Salário Mínimo (IBGE), só 01 e 02/1994',
     'Notícia da Folha de S.Paulo de 26/02/1994 com o valor do IBGE; não conferido com cópia oficial.',
     'O IRSM de 1993 não foi encontrado.'),
]

os.makedirs(DST, exist_ok=True)
for name, src, title, *src_lines in series:
    write(name, [title, ''] + ['Fonte: ' + src_lines[0]] + src_lines[1:] + [''] + VARIACAO,
          monthly(src))

# Court IPC of the Plano Verão months (STJ).
stj = {r['mes']: r for r in rows('expurgos_jurisprudencia.csv') if r['indice'] == 'IPC'}
write('ipc_stj.txt', ['IPC fixado pelo STJ para os meses do Plano Verão', '',
                      'Fonte: Súmula 252/STJ e REsp 43.055-SP: 42,72 % em 01/1989 (o IBGE publicou 70,28 % por',
                      '51 dias) e 10,14 % em 02/1989 (o IBGE publicou 3,60 %).', ''] + VARIACAO,
      [f"{m} {stj[m]['percentual']}" for m in ('1989-01', '1989-02')])

# Savings, old rule, monthly credits only: before 07/1983, and in 1986, the copies have
# quarterly credits, which are no monthly yield; from 02/1991 the program derives the
# savings yield from the TR itself.
write('poupanca.txt', ['Poupança — rendimento do mês, regra antiga, aniversário no dia 1', '',
                       'Fonte: ipeadata, ANBIMA12_TJPOUP12 (cópia PulseDataLabs/PulseFlat).',
                       'Só os créditos mensais: até 06/1983 e em 1986 o crédito era trimestral (a cópia traz um',
                       'valor por trimestre, que não é rendimento de um mês). De 02/1991 em diante o programa',
                       'calcula a poupança pela TR: ((1 + TR/100) x 1,005 - 1) x 100.', ''] + VARIACAO,
      monthly('poupanca_regra_antiga_dia1_pct.csv', first='1983-07', last='1991-01',
              skip=lambda r: r['periodicidade'] != 'mensal'))


def dec(x):
    return Decimal(x)


# ORTN: the copy gives the cruzeiro of 1970; before 02/1967 the old cruzeiro is 1000 times that.
ortn = []
for r in rows('ortn_valor_mensal.csv'):
    v = dec(r['valor'])
    if r['mes'] < '1967-02':
        v = (v * 1000).quantize(Decimal('0.01'))
    ortn.append(f"{r['mes']} {v}")
ortn.append('1986-02 var 14.36  # DL 2.284/86: OTN de 03/1986 = ORTN de 02/1986 x 1,1436 / 1000')
write('ortn.txt', ['ORTN — Obrigação Reajustável do Tesouro Nacional, 10/1964 a 02/1986', '',
                   'Fonte: Tabela Prática do TJSP (débitos judiciais, ed. 07/2022), conferida com as tabelas do',
                   'CJF (1964-75) e da CGJ/ES (1969-86). Em Cr$ antigos até 01/1967 (ORTN de 10/1964 =',
                   'Cr$ 10.000,00), em NCr$/Cr$ de 02/1967 em diante.', ''] + NIVEL, ortn)

otn = []
for r in rows('otn_valor_mensal.csv'):
    v = dec(r['valor'])
    if r['mes'] == '1989-01':
        v = v / 1000   # NCz$ 6,17019: the month's own currency
    otn.append(f"{r['mes']} {v}")
write('otn.txt', ['OTN — Obrigação do Tesouro Nacional, 03/1986 a 01/1989', '',
                  'Fonte: Tabela Prática do TJSP; Cz$ 106,40 congelada de 03/1986 a 02/1987 (DL 2.284/86);',
                  '01/1989 = NCz$ 6,17019 (Cz$ 6.170,19, tabela da CGJ/ES; Lei 7.730/89).', ''] + NIVEL, otn)

pro_rata = [f"{r['mes']} {r['valor']}" for r in rows('otn_pro_rata_valor_mensal.csv')]
pro_rata.append('1987-03 181.61  # fim do pro rata: a OTN de 03/1987 (TJSP)')
write('otn_pro_rata.txt', ['OTN pro rata (DL 2.311/86), 03/1986 a 02/1987', '',
                           'Fonte: Tabela Prática do TJSP (obs. II: abr/86 a fev/87, OTN pro rata). Em 03/1987 a série',
                           'volta à OTN (Cz$ 181,61). Dois tribunais diferem em 1 ou 2 centavos em três meses.', ''] + NIVEL,
      pro_rata)

# BTN: 10/1990 to 12/1990 are missing from every copy. The savings yield of those months
# was the BTN plus 0.5 % (Lei 8.088/90), so BTN(m+1) = BTN(m) x (1 + savings/100) / 1.005;
# the product over 09/1990 to 12/1990 reproduces the official BTN of 01/1991 (105,5337).
poup = {r['mes']: dec(r['valor']) for r in rows('poupanca_regra_antiga_dia1_pct.csv')}
btn = {r['mes']: dec(r['valor']) for r in rows('btn_valor_mensal.csv')}
level = btn['1990-09']
for prev, month in (('1990-09', '1990-10'), ('1990-10', '1990-11'), ('1990-11', '1990-12')):
    factor = ((1 + poup[prev] / 100) / Decimal('1.005')).quantize(Decimal('0.0001'), ROUND_HALF_UP)
    level = (level * factor).quantize(Decimal('0.0001'), ROUND_HALF_UP)
    btn[month] = level
check = (btn['1990-12'] * ((1 + poup['1990-12'] / 100) / Decimal('1.005')).quantize(Decimal('0.0001'), ROUND_HALF_UP))
assert abs(check - btn['1991-01']) < Decimal('0.0002'), check
btn_lines = []
for m in sorted(btn):
    note = '  # derivado da poupança (Lei 8.088/90)' if m in ('1990-10', '1990-11', '1990-12') else ''
    btn_lines.append(f'{m} {btn[m]}{note}')
btn_lines.append('1991-02 var 7.00  # o BTN foi extinto em 01/02/1991; seus saldos seguiram a TRD (Lei 8.177/91)')
write('btn.txt', ['BTN — Bônus do Tesouro Nacional, 02/1989 a 02/1991 (NCz$; Cr$ de 03/1990)', '',
                  'Fonte: Lei 7.777/89 (NCz$ 1,00 em 02/1989), razões da tabela de fatores da CGJ/ES, BTN Fiscal',
                  'dos Atos Declaratórios da Receita Federal (09/1990, 01/1991), Lei 8.383/91 (Cr$ 126,8621).',
                  '10/1990 a 12/1990: derivados da poupança do dia 1 (rendimento = BTN + 0,5 %, Lei 8.088/90),',
                  'BTN(m+1) = BTN(m) x (1 + poupança(m)/100) / 1,005 em 4 casas; o produto de 09 a 12/1990',
                  'reproduz o BTN oficial de 01/1991.', ''] + NIVEL, btn_lines)

ufir = [f"{r['mes']} {r['valor']}" for r in rows('ufir_mensal_valor.csv')]
write('ufir.txt', ['UFIR — Unidade Fiscal de Referência, 01/1992 a 12/2000', '',
                   'Fonte: datalegis (tabela da UFIR mensal). Cr$ até 07/1993, CR$ até 06/1994, R$ depois.',
                   'Mensal até 12/1994, trimestral em 1995, semestral em 1996 e anual de 1997 a 2000.', ''] + NIVEL,
      ufir)

# Minimum wage: only where the copies give the amount to the centavo (from the real on);
# the older amounts were converted to reais with 5 significant digits (2 decimals of
# real from 1991 on), which no longer determines the legal amount in its own currency.
wage = [f"{r['mes']} {dec(r['valor']):.2f}" for r in rows('salario_minimo_mensal_reais_equivalentes.csv')
        if r['mes'] >= '1994-07']
wage += [f"{r['mes']} {dec(r['valor']):.2f}" for r in rows('salario_minimo_2025_2026_reais.csv')]
write('salario_minimo.txt', ['Salário mínimo mensal em vigor no mês (R$), de 07/1994 em diante', '',
                             'Fonte: ipeadata (cópia economia-popular) até 12/2024; Decretos 12.342/2024 (R$ 1.518,00)',
                             'e 12.797/2025 (R$ 1.621,00). Antes de 07/1994 a cópia só dá o valor convertido em reais',
                             'com 5 algarismos (2 casas de real a partir de 1991), o que não determina o valor legal na',
                             'moeda da época: esses meses ficam fora.', ''] + NIVEL, wage)

cal = [f"{r['mes_referencia']} {r['data_divulgacao']}" for r in rows('ibge_calendario_ipca_inpc_2025_2026.csv')]
write('calendario_ibge.txt', ['Divulgação do IPCA e do INPC pelo IBGE: mês de referência e data de divulgação', '',
                              'Fonte: notícias do dia da divulgação até 02/2026; depois, o calendário 2026 do IBGE.', ''],
      cal)
