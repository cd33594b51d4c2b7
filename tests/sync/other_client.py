#!/usr/bin/python3
"""Another CalDAV client, for the tests: python3-caldav edits a task list as a phone app would.

other_client.py edit URL USER PASSWORD UID SUMMARY   -- new SUMMARY and a CATEGORIES of its own
other_client.py add URL USER PASSWORD UID SUMMARY    -- a new VTODO with PRIORITY and CATEGORIES
other_client.py show URL USER PASSWORD UID           -- the resource's text
"""
import sys

import caldav


def main():
    action, url, user, password, uid = sys.argv[1:6]
    client = caldav.DAVClient(url, username=user or None, password=password or None)
    cal = caldav.Calendar(client=client, url=url)
    if action == "add":
        text = ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//Client//EN\r\nBEGIN:VTODO\r\n"
                "UID:%s\r\nDTSTAMP:20260101T000000Z\r\nSUMMARY:%s\r\nDUE:20300102T030000Z\r\n"
                "PRIORITY:1\r\nCATEGORIES:WORK\r\nEND:VTODO\r\nEND:VCALENDAR\r\n" % (uid, sys.argv[6]))
        cal.save_todo(text)
        return 0
    todo = cal.todo_by_uid(uid)
    if action == "show":
        sys.stdout.write(todo.data)
        return 0
    if action == "edit":
        vtodo = todo.vobject_instance.vtodo
        vtodo.summary.value = sys.argv[6]
        vtodo.add("categories").value = ["GARDEN"]
        todo.save()
        return 0
    return 2


if __name__ == "__main__":
    sys.exit(main())
