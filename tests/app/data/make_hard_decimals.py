#!/usr/bin/python3
"""Writes hard_decimals.txt: decimal texts that are hard to read correctly
into the extended format (64-bit significand, values from 2^-16445 up to
just below 2^16384), one a line. Each is exact, computed with Python's
integers: halfway points between two neighbouring extended values (ties
that go down and up), points just above and below them, the ends of the
range (the smallest subnormal, the smallest normal, the largest value, the
overflow threshold), long digit strings, huge exponents, and texts whose
double rounding through 64 bits gives another double than one rounding.

Run: python3 make_hard_decimals.py > hard_decimals.txt
"""

import random
import sys


def decimal_of(numerator, two_exponent):
    """The exact decimal text of numerator * 2^two_exponent."""
    if two_exponent >= 0:
        return str(numerator << two_exponent)
    k = -two_exponent
    return f"{numerator * 5 ** k}e-{k}"


def around(numerator, two_exponent, extra=25):
    """The exact point and texts just above and below it."""
    exact = decimal_of(numerator, two_exponent)
    if two_exponent >= 0:
        digits, k = str(numerator << two_exponent), 0
    else:
        digits, k = str(numerator * 5 ** -two_exponent), -two_exponent
    scaled = int(digits) * 10 ** extra
    return [exact, f"{scaled + 1}e-{k + extra}", f"{scaled - 1}e-{k + extra}"]


def halfway_points(m, q):
    """Around the midpoint above m * 2^q (m a 64-bit significand)."""
    return around(2 * m + 1, q - 1)


def main():
    sys.set_int_max_str_digits(0)
    rng = random.Random(22)
    lines = []
    top = 1 << 63
    # Midpoints with an even and an odd lower neighbour at exponents across
    # the range: ties go to the even one.
    for q in (-63, -64, -100, -1074, -1126, -4000, 0, 1, 60, 1000, 16320):
        for m in (top, top + 1, (1 << 64) - 2, (1 << 64) - 1, top | rng.getrandbits(62) << 1):
            if q == 16320 and m == (1 << 64) - 1:
                continue  # the overflow threshold, below
            lines += halfway_points(m, q)
    # Subnormals (quantum 2^-16445): midpoints and the smallest ones.
    for m in (1, 12345, top - 1):
        lines += halfway_points(m, -16445)
    lines += around(1, -16445) + around(1, -16382)  # smallest subnormal, smallest normal
    # The largest value and the overflow threshold (its midpoint with 2^16384).
    lines += around((1 << 64) - 1, 16320) + around((1 << 65) - 1, 16319)
    # Short texts near the ends of the range.
    lines += ["1e-4950", "1e-4951", "1.8e-4951", "1.9e-4951", "3.6e-4951", "3.7e-4951",
              "3.645199531882474602528405933619419816e-4951", "1.18973149535723176502e4932",
              "1.18973149535723176508e4932", "1.2e4932", "1e4932", "1e4933", "9.99e4932",
              "3.3621031431120935063e-4932", "3.3621031431120935062e-4932"]
    # Huge exponents and many zeros.
    lines += ["1e99999999999999999999", "1e-99999999999999999999", "0e99999999999999999999",
              "0.0000000000e-99999", "0000000000000000000000001e-4951",
              "1" + "0" * 4932, "1" + "0" * 4933, "0." + "0" * 4950 + "1",
              "0." + "0" * 4949 + "4", "1" + "0" * 6000 + "e-6000", "1e0000000000000000000007",
              "100000000000000000000000000000000000000000000000000e-50", ".5", "5.", "0.",
              "1.000000000000000000000000000000000000000000000000000000000000000001"]
    # Long digit strings: the digits past the kept ones decide a tie.
    tie = halfway_points(top + 1, -63)[0]  # 1 + 2^-63 + 2^-64, a tie that goes up
    digits, k = tie.split("e-")
    lines += [f"{digits}{'0' * 12000}e-{int(k) + 12000}",
              f"{digits}{'0' * 12000}1e-{int(k) + 12001}",
              f"{int(digits) - 1}{'9' * 12000}e-{int(k) + 12000}"]
    lines.append("0." + "".join(rng.choice("0123456789") for _ in range(20000)))
    lines.append("".join(rng.choice("0123456789") for _ in range(4000)) + "e-3990")
    # Texts whose two roundings (to 64 bits, then to double) give another
    # double than one rounding would.
    lines += ["865614929787739342231074e-22", "1131687181965668122656014",
              "538843550.740280211", "-194323.76714344426", "58548e-19"]
    print("\n".join(lines))


if __name__ == "__main__":
    main()
