#!/usr/bin/env python3
"""Stands in for the weather services on 127.0.0.1, for trying the weather scene by hand:

    tests/weather/standin/serve.py 8765 rain &
    VEXTORN_WEATHER_HOST=http://127.0.0.1:8765 build/app/vextorn --scene Weather

The second argument picks the sky: clear, clouds, rain, snow, fog or dust (dust: a bad air index
for the classifier). Answers follow each service's documented shape (tests/weather/answers)."""
import datetime
import json
import math
import sys
from http.server import BaseHTTPRequestHandler, HTTPServer
from pathlib import Path
from urllib.parse import urlsplit

ANSWERS = Path(__file__).resolve().parent.parent / "answers"
SKIES = {  # OpenWeatherMap id and group, WMO code, Kelvin, air quality index
    "clear": (800, "Clear", 0, 296.4, 35),
    "clouds": (803, "Clouds", 3, 285.3, 40),
    "rain": (501, "Rain", 63, 282.1, 30),
    "snow": (601, "Snow", 73, 270.6, 20),
    "fog": (741, "Fog", 45, 276.2, 60),
    "dust": (800, "Clear", 0, 303.9, 168),
}
SKY = SKIES[sys.argv[2] if len(sys.argv) > 2 else "rain"]


def owm():
    body = json.loads((ANSWERS / "owm_current.json").read_text())
    body["weather"][0].update(id=SKY[0], main=SKY[1], description=SKY[1].lower())
    body["main"].update(temp=SKY[3], feels_like=round(SKY[3] - 1.5, 2), temp_max=round(SKY[3] + 1.8, 2),
                        temp_min=round(SKY[3] - 2.6, 2))
    return body


def meteo():
    body = json.loads((ANSWERS / "open_meteo.json").read_text())
    body["current"]["weather_code"] = SKY[2]
    celsius = round(SKY[3] - 273.15, 1)
    body["current"]["temperature_2m"] = celsius
    body["current"]["apparent_temperature"] = round(celsius - 2.4, 1)
    days = len(body["daily"]["time"])
    body["daily"]["weather_code"] = [SKY[2]] * days
    body["daily"]["temperature_2m_max"] = [round(celsius + 2.2 + d * 0.4, 1) for d in range(days)]
    body["daily"]["temperature_2m_min"] = [round(celsius - 3.1 + d * 0.2, 1) for d in range(days)]
    # The answer's hours, as if it were asked at this hour: the readout shows 24 from the current one.
    now = datetime.datetime.now().replace(minute=0, second=0, microsecond=0)
    body["current"]["time"] = now.strftime("%Y-%m-%dT%H:%M")
    start = now.replace(hour=0)
    body["hourly"]["time"] = [(start + datetime.timedelta(hours=h)).strftime("%Y-%m-%dT%H:%M") for h in range(days * 24)]
    body["hourly"]["temperature_2m"] = [round(celsius + 3 * math.sin((h % 24 - 9) / 24 * 2 * math.pi), 1) for h in range(days * 24)]
    wet = 1.2 if SKY[1] in ("Rain", "Snow") else 0.0
    body["hourly"]["precipitation"] = [round(wet * (1 + math.sin(h / 5)) / 2, 1) for h in range(days * 24)]
    return body


class Handler(BaseHTTPRequestHandler):
    def do_GET(self):
        path = urlsplit(self.path).path
        if path.startswith("/feed/"):
            answer = {"status": "ok", "data": {"aqi": SKY[4]}}
        elif path == "/json/":
            answer = json.loads((ANSWERS / "ipapi.json").read_text())
        elif path == "/data/2.5/weather":
            answer = owm()
        elif path == "/v1/forecast":
            answer = meteo()
        else:
            self.send_error(404)
            return
        data = json.dumps(answer).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, *args):  # the query holds the keys: nothing is printed
        pass


HTTPServer(("127.0.0.1", int(sys.argv[1]) if len(sys.argv) > 1 else 8765), Handler).serve_forever()
