#!/usr/bin/python3
"""Expected records of the recalculation tests, from the independent model of the record
calculation in tests/worksheet/record_expected.py (exact decimals over the test index table).

Run: /usr/bin/python3 tests/maintenance/run_expected.py
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "worksheet"))
from record_expected import calc, show  # noqa: E402

KEPT = dict(dev_comp="S", tax_comp="1", esp_comp="S", dev_mora="S", tax_mora="1", esp_mora="C",
            multa="S", multa_perc="2", hon="S", hon_perc="10")

CASES = {
    # due 10.03.2020, 1000,00, BTN/TR, no charges, to 31.12.2026
    "plain": calc("1", "10.03.2020", 0, "31.12.2026", "1000"),
    # due 31.01.2024 (computed as the 28th), 500,00, compensatory 1% simple from the due
    # date, fees 10%, to 31.12.2026
    "day31": calc("1", "28.01.2024", 3, "31.12.2026", "500", comp="31.01.2024", dev_comp="S",
                  tax_comp="1", esp_comp="S", hon="S", hon_perc="10"),
    # due after the update date
    "later": calc("1", "15.03.2027", 0, "31.12.2026", "200"),
    # compensatory kind S with rate 0 and fine S with 0%: computed without either
    "zero_rates": calc("1", "10.03.2020", 0, "31.12.2026", "1000"),
    # the edit of general conditions: compensatory 2% compound, to 15.03.1990 (code 1)
    "edit_b": calc("1", "10.05.1988", 0, "15.03.1990", "1000", comp="10.05.1988", dev_comp="S",
                   tax_comp="2", esp_comp="C"),
    # typed starts after an early update date (31.01.2000): that run counts from the due
    # date; a later run (31.12.2026) from the starts typed. Compensatory 1% simple,
    # moratory 1% compound, fine 2%, fees 10%.
    "kept_early": calc("1", "10.03.1998", 0, "31.01.2000", "1000", comp="10.03.1998", mora="10.03.1998",
                       **KEPT),
    "kept_late": calc("1", "10.03.1998", 0, "31.12.2026", "1000", comp="10.03.2005", mora="24.09.2009",
                      **KEPT),
}

if __name__ == "__main__":
    for name, o in CASES.items():
        show(name, o)
