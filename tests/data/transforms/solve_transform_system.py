"""The fixed point of a transform solver's equations, written as one linear system and solved with
numpy. Arguments: solver number, then m k K for each band U B V R I (15 numbers), then
coefficient name=value pairs. Prints the five standard magnitudes U B V R I."""
import sys

import numpy as np

U, B, V, R, I = range(5)


def main():
    solver = int(sys.argv[1])
    nums = [float(x) for x in sys.argv[2:17]]
    m = nums[0::3]
    k = nums[1::3]
    K = nums[2::3]
    T = {}
    for pair in sys.argv[17:]:
        name, value = pair.split("=")
        T[name] = float(value)
    Z = [K[b] - k[b] for b in range(5)]
    inst = [m[b] - Z[b] for b in range(5)]

    def Kp(p, q):
        return K[p] - K[q]

    def d(p, q):
        return (inst[p] - inst[q]) - (k[p] - k[q])

    def zp(X, out, t, p, q):
        return inst[out] + Z[out] + T[t] * ((X[p] - X[q]) - Kp(p, q))

    def down(X, out, t, p):
        return X[p] - Kp(p, out) - T[t] * d(p, out)

    def up(X, out, t, q):
        return X[q] + Kp(out, q) + T[t] * d(out, q)

    # Each band's value at the fixed point, as an affine function of all five.
    eq = {
        1: {U: lambda X: zp(X, U, "Tu_ub", U, B), B: lambda X: zp(X, B, "Tb_bv", B, V),
            V: lambda X: zp(X, V, "Tv_bv", B, V), R: lambda X: zp(X, R, "Tr_vi", V, I),
            I: lambda X: zp(X, I, "Ti_vi", V, I)},
        2: {U: lambda X: up(X, U, "Tub", B), B: lambda X: up(X, B, "Tbv", V),
            V: lambda X: zp(X, V, "Tv_bv", B, V), R: lambda X: down(X, R, "Tvr", V),
            I: lambda X: down(X, I, "Tri", R)},
        7: {B: lambda X: zp(X, B, "Tb_bv", B, V), V: lambda X: zp(X, V, "Tv_bv", B, V),
            R: lambda X: zp(X, R, "Tr_vi", V, I), I: lambda X: zp(X, I, "Ti_vi", V, I)},
        19: {B: lambda X: zp(X, B, "Tb_bv", B, V), V: lambda X: zp(X, V, "Tv_bv", B, V)},
    }[solver]
    bands = sorted(eq)
    n = len(bands)
    A = np.zeros((n, n))
    c = np.zeros(n)
    for row, band in enumerate(bands):
        base = np.zeros(5)
        c[row] = eq[band](base)
        for col, other in enumerate(bands):
            unit = np.zeros(5)
            unit[other] = 1.0
            A[row, col] = eq[band](unit) - c[row]
    x = np.linalg.solve(np.eye(n) - A, c)
    out = [0.0] * 5
    for row, band in enumerate(bands):
        out[band] = x[row]
    print(" ".join("%.10f" % v for v in out))


main()
