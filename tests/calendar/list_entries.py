#!/usr/bin/python3
"""Lists the to-dos and journal entries of an iCalendar file as a reader
independent of the program sees them: one line per entry, its fields
separated by tabs (kind, UID, summary, description with its line breaks
written as \\n, priority, percent complete, status, categories joined by
commas); a field the entry does not have is empty.

usage: list_entries.py FILE
"""
import sys

import icalendar


def field(component, name):
    value = component.get(name)
    if value is None:
        return ""
    if name == "CATEGORIES":
        lists = value if isinstance(value, list) else [value]
        return ",".join(str(c) for each in lists for c in each.cats)
    return str(value).replace("\n", "\\n")


def main():
    with open(sys.argv[1], "rb") as f:
        calendar = icalendar.Calendar.from_ical(f.read())
    for component in calendar.walk():
        if component.name not in ("VTODO", "VJOURNAL"):
            continue
        names = ["UID", "SUMMARY", "DESCRIPTION", "PRIORITY", "PERCENT-COMPLETE", "STATUS",
                 "CATEGORIES"]
        print("\t".join([component.name] + [field(component, n) for n in names]))


main()
