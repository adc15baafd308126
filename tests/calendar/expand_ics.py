#!/usr/bin/python3
"""Expands an iCalendar file with an expander of its own, independent of the
program: prints one line per occurrence, the event's UID, the day it starts
on and its time (hh:mm, empty for a whole day), for the days FIRST
(yyyy-mm-dd) and the DAYS-1 days after it. With ZONE (an IANA name), times
in a zone are read on that zone's clock. A cancelled occurrence (a changed
day of STATUS:CANCELLED) is no day of its event and is left out.

usage: expand_ics.py FILE FIRST DAYS [ZONE]
"""
import datetime
import sys

import zoneinfo

import icalendar
import recurring_ical_events


def main():
    path, first, days = sys.argv[1], sys.argv[2], int(sys.argv[3])
    zone = zoneinfo.ZoneInfo(sys.argv[4]) if len(sys.argv) > 4 else None
    start = datetime.date.fromisoformat(first)
    end = start + datetime.timedelta(days=days)
    with open(path, "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    out = []
    # A day more on each side: times in a zone may fall on the day before or
    # after on the clock asked for.
    margin = datetime.timedelta(days=1)
    for event in recurring_ical_events.of(calendar).between(start - margin, end + margin):
        if str(event.get("STATUS", "")).upper() == "CANCELLED":
            continue
        begin = event["DTSTART"].dt
        if zone and isinstance(begin, datetime.datetime) and begin.tzinfo:
            begin = begin.astimezone(zone)
        timed = isinstance(begin, datetime.datetime)
        day = begin.date() if timed else begin
        # Events that began the day before and run past midnight are not
        # days of their own.
        if start <= day < end:
            time = begin.strftime("%H:%M") if timed else ""
            out.append("%s\t%s\t%s\n" % (event["UID"], day.isoformat(), time))
    sys.stdout.write("".join(out))


main()
