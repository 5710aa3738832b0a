#!/usr/bin/python3
"""Prints, for every year 1901-2099, Nowruz (1 Farvardin) and the first day of Passover
(15 Nisan) as worked out here independently of the program: Nowruz from the March equinox
(Meeus, Astronomical Algorithms, chapter 27) by Iran's noon rule at 52.5 degrees east, and
Passover by Gauss's formula. One line "YEAR MM-DD MM-DD" per year; Nowruz is "*" in a year
whose equinox comes within two minutes of noon, closer than this reckoning can tell."""
import datetime
import math

# Periodic terms of the equinox (Meeus, table 27.C): amplitude, phase, speed.
TERMS = [
    (485, 324.96, 1934.136), (203, 337.23, 32964.467), (199, 342.08, 20.186), (182, 27.85, 445267.112),
    (156, 73.14, 45036.886), (136, 171.52, 22518.443), (77, 222.54, 65928.934), (74, 296.72, 3034.906),
    (70, 243.58, 9037.513), (58, 119.81, 33718.147), (52, 297.17, 150.678), (50, 21.02, 2281.226),
    (45, 247.54, 29929.562), (44, 325.15, 31555.956), (29, 60.93, 4443.417), (18, 155.12, 67555.328),
    (17, 288.79, 4562.452), (16, 198.04, 62894.029), (14, 199.76, 31436.921), (12, 95.39, 14577.848),
    (12, 287.11, 31931.756), (12, 320.81, 34777.259), (9, 227.73, 1222.114), (8, 15.45, 16859.074),
]


def march_equinox_jde(year):
    y = (year - 2000) / 1000
    jde0 = 2451623.80984 + 365242.37404 * y + 0.05169 * y**2 - 0.00411 * y**3 - 0.00057 * y**4
    t = (jde0 - 2451545.0) / 36525
    w = math.radians(35999.373 * t - 2.47)
    dl = 1 + 0.0334 * math.cos(w) + 0.0007 * math.cos(2 * w)
    s = sum(a * math.cos(math.radians(b + c * t)) for a, b, c in TERMS)
    return jde0 + 0.00001 * s / dl


def delta_t_days(year):
    # Terrestrial minus universal time, a smooth fit good to a minute over 1900-2100.
    t = (year - 2000) / 100
    return (62.92 + 32.217 * t + 55.89 * t * t) / 86400 if year >= 1950 else (29.07 + 40.7 * t) / 86400


def nowruz(year):
    jd = march_equinox_jde(year) - delta_t_days(year) + 3.5 / 24  # Iran standard time
    day = datetime.date(2000, 1, 1) + datetime.timedelta(days=math.floor(jd + 0.5) - 2451545)
    fraction = (jd + 0.5) % 1
    if abs(fraction - 0.5) < 2 / 1440:
        return None
    return day if fraction < 0.5 else day + datetime.timedelta(days=1)


def passover(year):
    a = (12 * year + 12) % 19
    b = year % 4
    value = 20.0955877 + 1.5542418 * a + 0.25 * b - 0.003177794 * year
    m = math.floor(value)
    fraction = value - m
    # m March of the Julian calendar, 13 days behind the Gregorian one in 1900-2099.
    day = datetime.date(year, 3, 1) + datetime.timedelta(days=m - 1 + 13)
    c = (day.isoweekday() + 1) % 7  # 0 Saturday, 1 Sunday, ... 6 Friday
    if c in (2, 4, 6):
        day += datetime.timedelta(days=1)
    elif c == 1 and a > 6 and fraction >= 0.63287037:
        day += datetime.timedelta(days=2)
    elif c == 0 and a > 11 and fraction >= 0.89772376:
        day += datetime.timedelta(days=1)
    return day


for year in range(1901, 2100):
    day = nowruz(year)
    print(year, day.strftime("%m-%d") if day else "*", passover(year).strftime("%m-%d"))
