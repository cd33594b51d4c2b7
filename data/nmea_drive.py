#!/usr/bin/env python3
"""A recorded drive at a steady speed, and a loopback NMEA receiver that plays it.

  python3 data/nmea_drive.py record drive.nmea [--kmh 100] [--minutes 10]
      writes the drive: one fix a second along a straight road, each a GGA (position, altitude,
      satellites used, HDOP), an RMC (time, date, speed, course), a GSA (the satellites used) and
      three GSV sentences (the satellites in view: number, elevation, azimuth, signal).
  python3 data/nmea_drive.py serve PORT drive.nmea
      listens on 127.0.0.1:PORT as a receiver bridge does and sends the recording to each client
      in real time, one fix a second, from its start and over again, each fix stamped with the
      current UTC time as a live receiver's (a reader drops fixes older than the last it took).

The position advances on the WGS 84 ellipsoid (meridian and prime-vertical radii), so the
distance between two fixes is speed x 1 s on the ground.
"""
import argparse
import math
import socket
import sys
import threading
import time
from datetime import datetime, timedelta, timezone

A = 6378137.0
E2 = 0.00669437999014
START = datetime(2026, 6, 1, 9, 0, 0, tzinfo=timezone.utc)
# (PRN, elevation at the start, azimuth at the start, signal dB-Hz), GPS 1-32, GLONASS 65-96.
SKY = [(5, 62, 40, 44), (12, 25, 135, 31), (25, 12, 290, 18), (29, 71, 200, 46), (2, 38, 320, 36),
       (15, 8, 95, 14), (18, 44, 250, 40), (21, 55, 10, 42), (71, 48, 210, 38), (72, 19, 170, 27)]
USED = [5, 12, 29, 2, 18, 21, 71, 72]


def checksum(body):
    c = 0
    for ch in body.encode('ascii'):
        c ^= ch
    return '$%s*%02X\r\n' % (body, c)


def angle(value, degree_digits, hemispheres):
    h = hemispheres[0] if value >= 0 else hemispheres[1]
    value = abs(value)
    d = int(value)
    minutes = (value - d) * 60
    return '%0*d%09.6f' % (degree_digits, d, minutes), h


def record(path, kmh, minutes):
    lat, lon, course = 40.2500, -3.9000, 60.0  # a straight road heading east-north-east
    step = kmh / 3.6  # metres a second
    with open(path, 'w', newline='') as out:
        for i in range(int(minutes * 60)):
            t = START + timedelta(seconds=i)
            hms = t.strftime('%H%M%S.00')
            la, ns = angle(lat, 2, 'NS')
            lo, ew = angle(lon, 3, 'EW')
            alt = 610 + 15 * math.sin(i / 90)
            out.write(checksum('GPGGA,%s,%s,%s,%s,%s,1,%02d,0.9,%.1f,M,51.2,M,,' % (hms, la, ns, lo, ew, len(USED), alt)))
            out.write(checksum('GPRMC,%s,A,%s,%s,%s,%s,%.2f,%.1f,%s,,,A' % (
                hms, la, ns, lo, ew, kmh / 1.852, course, t.strftime('%d%m%y'))))
            used = ','.join('%02d' % p for p in USED) + ',' * (12 - len(USED))
            out.write(checksum('GPGSA,A,3,%s,1.6,0.9,1.3' % used))
            sats = [(p, max(1, min(89, e + round(3 * math.sin(i / 200 + p)))), (a + i // 20) % 360, s)
                    for p, e, a, s in SKY]
            for n in range(3):
                group = sats[4 * n:4 * n + 4]
                fields = ','.join('%02d,%02d,%03d,%02d' % g for g in group)
                out.write(checksum('GPGSV,3,%d,%02d,%s' % (n + 1, len(sats), fields)))
            # Along the course for one second on the ellipsoid.
            phi = math.radians(lat)
            w = math.sqrt(1 - E2 * math.sin(phi) ** 2)
            meridian = A * (1 - E2) / w ** 3
            normal = A / w
            lat += math.degrees(step * math.cos(math.radians(course)) / meridian)
            lon += math.degrees(step * math.sin(math.radians(course)) / (normal * math.cos(phi)))


def fixes(path):
    group, out = [], []
    for line in open(path, 'rb'):
        if line.startswith(b'$GPGGA') and group:
            out.append(b''.join(group))
            group = []
        group.append(line)
    if group:
        out.append(b''.join(group))
    return out


def restamp(fix, now):
    """The fix's GGA and RMC sentences with the time (and date) of now."""
    out = []
    for line in fix.decode('ascii').splitlines():
        body = line[1:line.index('*')]
        fields = body.split(',')
        if fields[0] in ('GPGGA', 'GPRMC'):
            fields[1] = now.strftime('%H%M%S.00')
        if fields[0] == 'GPRMC':
            fields[9] = now.strftime('%d%m%y')
        out.append(checksum(','.join(fields)))
    return ''.join(out).encode('ascii')


def serve(port, path):
    recording = fixes(path)
    server = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(('127.0.0.1', port))
    server.listen(4)
    print('serving %d fixes on 127.0.0.1:%d' % (len(recording), port), flush=True)

    def play(conn):
        with conn:
            i = 0
            while True:
                try:
                    now = datetime.now(timezone.utc).replace(microsecond=0)
                    conn.sendall(restamp(recording[i % len(recording)], now))
                except OSError:
                    return
                i += 1
                time.sleep(1)

    while True:
        conn, _ = server.accept()
        threading.Thread(target=play, args=(conn,), daemon=True).start()


def main():
    p = argparse.ArgumentParser()
    sub = p.add_subparsers(dest='cmd', required=True)
    r = sub.add_parser('record')
    r.add_argument('out')
    r.add_argument('--kmh', type=float, default=100)
    r.add_argument('--minutes', type=float, default=10)
    s = sub.add_parser('serve')
    s.add_argument('port', type=int)
    s.add_argument('recording')
    a = p.parse_args()
    if a.cmd == 'record':
        record(a.out, a.kmh, a.minutes)
    else:
        serve(a.port, a.recording)


if __name__ == '__main__':
    sys.exit(main())
