#!/usr/bin/python3
"""Expands an iCalendar file with an expander of its own, independent of the
program: prints one line per occurrence, the event's UID and the day it
starts on, for the days FIRST (yyyy-mm-dd) and the DAYS-1 days after it.

usage: expand_ics.py FILE FIRST DAYS
"""
import datetime
import sys

import icalendar
import recurring_ical_events


def main():
    path, first, days = sys.argv[1], sys.argv[2], int(sys.argv[3])
    start = datetime.date.fromisoformat(first)
    end = start + datetime.timedelta(days=days)
    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    out = []
    for event in recurring_ical_events.of(calendar).between(start, end):
        begin = event["DTSTART"].dt
        day = begin.date() if isinstance(begin, datetime.datetime) else begin
        # Events that began the day before and run past midnight are not
        # days of their own.
        if start <= day < end:
            out.append("%s\t%s\n" % (event["UID"], day.isoformat()))
    sys.stdout.write("".join(out))


main()
