#!/usr/bin/env python3
"""Writes demo-track.nmea: a walk of about 3.4 km through a city park, one fix a second.

Each fix is a GGA sentence (position, altitude, fix quality, satellites, HDOP) and an RMC
sentence (UTC time and date, position, speed over ground in knots, course). The walker keeps a
steady pace with small changes, the altitude follows the gentle slope of the park, and the
position carries a little receiver noise, as a phone held in the hand would record it.

Run:  python3 data/make_demo_track.py > data/demo-track.nmea
The output is fixed by the seed, so the committed file can be rebuilt byte for byte.
"""
import math
import random
import sys
from datetime import datetime, timedelta, timezone

EARTH = 6371000.0  # metres, mean radius; good enough for a walk
START = datetime(2026, 5, 16, 8, 30, 0, tzinfo=timezone.utc)

# Waypoints (lat, lon) in degrees: a loop round a park west of the Greenwich meridian, so the
# readouts show a western longitude.
WAYPOINTS = [
    (40.41530, -3.68820), (40.41745, -3.68640), (40.41920, -3.68360), (40.41860, -3.68020),
    (40.41640, -3.67870), (40.41380, -3.67960), (40.41120, -3.68090), (40.40930, -3.68320),
    (40.40980, -3.68610), (40.41200, -3.68790), (40.41420, -3.68870), (40.41530, -3.68820),
]


def distance(a, b):
    la1, lo1, la2, lo2 = map(math.radians, (a[0], a[1], b[0], b[1]))
    h = math.sin((la2 - la1) / 2) ** 2 + math.cos(la1) * math.cos(la2) * math.sin((lo2 - lo1) / 2) ** 2
    return 2 * EARTH * math.asin(math.sqrt(h))


def bearing(a, b):
    la1, lo1, la2, lo2 = map(math.radians, (a[0], a[1], b[0], b[1]))
    y = math.sin(lo2 - lo1) * math.cos(la2)
    x = math.cos(la1) * math.sin(la2) - math.sin(la1) * math.cos(la2) * math.cos(lo2 - lo1)
    return (math.degrees(math.atan2(y, x)) + 360) % 360


def checksum(body):
    c = 0
    for ch in body:
        c ^= ord(ch)
    return "%02X" % c


def nmea_lat(lat):
    hemi = "N" if lat >= 0 else "S"
    lat = abs(lat)
    deg = int(lat)
    return "%02d%07.4f" % (deg, (lat - deg) * 60), hemi


def nmea_lon(lon):
    hemi = "E" if lon >= 0 else "W"
    lon = abs(lon)
    deg = int(lon)
    return "%03d%07.4f" % (deg, (lon - deg) * 60), hemi


def main():
    rnd = random.Random(20260516)
    out = sys.stdout
    t = START
    pos = WAYPOINTS[0]
    leg = 1
    speed = 1.4  # metres per second
    walked = 0.0
    while leg < len(WAYPOINTS):
        target = WAYPOINTS[leg]
        remaining = distance(pos, target)
        speed = min(1.7, max(1.1, speed + rnd.uniform(-0.08, 0.08)))
        step = speed
        course = bearing(pos, target)
        if remaining <= step:
            pos = target
            walked += remaining
            leg += 1
        else:
            f = step / remaining
            pos = (pos[0] + (target[0] - pos[0]) * f, pos[1] + (target[1] - pos[1]) * f)
            walked += step
        # About a metre of receiver noise.
        noisy = (pos[0] + rnd.gauss(0, 0.000006), pos[1] + rnd.gauss(0, 0.000008))
        altitude = 655.0 + 14.0 * math.sin(walked / 900.0) + rnd.gauss(0, 0.4)
        hdop = round(rnd.uniform(0.7, 1.3), 1)
        sats = rnd.randint(8, 12)
        lat_s, ns = nmea_lat(noisy[0])
        lon_s, ew = nmea_lon(noisy[1])
        hms = t.strftime("%H%M%S") + ".00"
        gga = "GPGGA,%s,%s,%s,%s,%s,1,%02d,%.1f,%.1f,M,51.2,M,," % (hms, lat_s, ns, lon_s, ew, sats, hdop, altitude)
        rmc = "GPRMC,%s,A,%s,%s,%s,%s,%.2f,%.1f,%s,,,A" % (
            hms, lat_s, ns, lon_s, ew, speed * 3600 / 1852, course, t.strftime("%d%m%y"))
        out.write("$%s*%s\r\n" % (gga, checksum(gga)))
        out.write("$%s*%s\r\n" % (rmc, checksum(rmc)))
        t += timedelta(seconds=1)
    sys.stderr.write("walk: %.0f m in %d fixes\n" % (walked, int((t - START).total_seconds())))


if __name__ == "__main__":
    main()
