#!/usr/bin/python3
"""Prints the public holidays of python3-holidays (Debian's package, an outside source) for
the regions and years given: one line "REGION YYYY-MM-DD NAME" per holiday.
Usage: holiday_reference.py FIRST_YEAR LAST_YEAR REGION...   (AT, CH-ZH, ...)"""
import sys

import holidays


def main():
    first, last = int(sys.argv[1]), int(sys.argv[2])
    years = list(range(first, last + 1))
    for region in sys.argv[3:]:
        if region == "AT":
            days = holidays.AT(years=years)
        elif region.startswith("CH-"):
            days = holidays.CH(prov=region[3:], years=years)
        else:
            sys.exit(f"unknown region {region}")
        for day, name in sorted(days.items()):
            print(region, day.isoformat(), name)


if __name__ == "__main__":
    main()
