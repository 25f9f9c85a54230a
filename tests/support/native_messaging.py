"""The browsers' native messaging, spoken to Wendelmoor's messaging host as a browser speaks it: each
message a 32-bit length in the machine's byte order, then UTF-8 JSON. Standard library only."""

import json
import os
import select
import struct
import subprocess
import time


class HostProcess:
    """A messaging host started as a browser starts it, with pipes for both ways."""

    def __init__(self, path, env):
        # Firefox passes the manifest's path and the extension's id, which the host ignores.
        self.process = subprocess.Popen([path, "/manifest.json", "wendelmoor@wendelmoor.org"], env=env,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE)

    def write(self, data):
        self.process.stdin.write(data)
        self.process.stdin.flush()

    @staticmethod
    def frame(message):
        body = message if isinstance(message, bytes) else json.dumps(message).encode()
        return struct.pack("=I", len(body)) + body

    def send(self, message):
        self.write(self.frame(message))

    def _read(self, count, deadline):
        data = b""
        while len(data) < count:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                raise TimeoutError("the host did not answer in time")
            chunk = os.read(self.process.stdout.fileno(), count - len(data))
            if not chunk:
                raise EOFError("the host ended its output")
            data += chunk
        return data

    def receive(self, timeout=45):
        deadline = time.monotonic() + timeout
        (length,) = struct.unpack("=I", self._read(4, deadline))
        return json.loads(self._read(length, deadline).decode())

    def ask(self, message):
        self.send(message)
        return self.receive()

    def close(self):
        """Ends the input as a browser does; the host's exit status."""
        self.process.stdin.close()
        try:
            return self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            raise


def ask_once(path, env, message):
    """One request through a host of its own, as a browser's sendNativeMessage does."""
    host = HostProcess(path, env)
    try:
        return host.ask(message)
    finally:
        host.close()


if __name__ == "__main__":
    # native_messaging.py HOST REQUEST: prints the answer to one request, as a browser gets it.
    import sys

    print(json.dumps(ask_once(sys.argv[1], os.environ, json.loads(sys.argv[2]))))
