"""A client of Firefox's remote protocol, Marionette, enough for the tests: each message is its length
in decimal digits, a colon and JSON; a command is [0, id, name, parameters], its answer
[1, id, error, result]. Standard library only."""

import json
import socket
import time

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


class MarionetteError(Exception):
    pass


class Marionette:
    def __init__(self, port, seconds=60):
        deadline = time.monotonic() + seconds
        while True:
            try:
                self.socket = socket.create_connection(("127.0.0.1", port), timeout=seconds)
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.2)
        self.buffer = b""
        self.last = 0
        self._receive()  # the greeting: {"applicationType": "gecko", "marionetteProtocol": 3}

    def _receive(self):
        while b":" not in self.buffer:
            self._fill()
        length, _, rest = self.buffer.partition(b":")
        self.buffer = rest
        while len(self.buffer) < int(length):
            self._fill()
        message, self.buffer = self.buffer[:int(length)], self.buffer[int(length):]
        return json.loads(message)

    def _fill(self):
        chunk = self.socket.recv(65536)
        if not chunk:
            raise MarionetteError("Firefox closed the connection")
        self.buffer += chunk

    def command(self, name, parameters=None):
        self.last += 1
        body = json.dumps([0, self.last, name, parameters or {}]).encode()
        self.socket.sendall(str(len(body)).encode() + b":" + body)
        while True:
            kind, number, error, result = self._receive()
            if kind == 1 and number == self.last:
                if error:
                    raise MarionetteError("%s: %s" % (name, error.get("message", error)))
                return result

    def script(self, source, *arguments):
        """Runs a function body in the current page; its return value."""
        return self.command("WebDriver:ExecuteScript", {"script": source, "args": list(arguments)})["value"]

    def element(self, selector):
        return self.command("WebDriver:FindElement", {"using": "css selector", "value": selector})["value"][ELEMENT]

    def close(self):
        try:
            self.command("Marionette:Quit", {"flags": ["eForceQuit"]})
        except (MarionetteError, OSError):
            pass
        self.socket.close()
