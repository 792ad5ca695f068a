#!/usr/bin/python3
"""A POP3 server over TLS for the mail tests: listens on 127.0.0.1 at a free port, prints the
port, offers SASL mechanisms (or, with the mechanism "USER", the plain USER/PASS login alone),
and takes one account.
Arguments: CERT KEY USER PASSWORD [MECHANISMS, default "PLAIN LOGIN"]."""
import base64
import socket
import ssl
import sys
import threading


def serve(conn, user, password, mechanisms):
    f = conn.makefile("rwb")

    def send(line):
        f.write(line.encode() + b"\r\n")
        f.flush()

    def read():
        line = f.readline()
        if not line:
            raise EOFError
        return line.decode().rstrip("\r\n")

    def check(login, secret):
        send("+OK logged in" if (login, secret) == (user, password) else "-ERR authentication failed")

    send("+OK ready")
    login = None
    while True:
        raw = read()
        words = raw.split()
        cmd = words[0].upper() if words else ""
        if cmd == "CAPA":
            offer = "USER" if mechanisms == "USER" else "SASL " + mechanisms
            for line in ("+OK", offer, "UIDL", "."):
                send(line)
        elif cmd == "USER" and mechanisms == "USER" and len(words) > 1:
            login = words[1]
            send("+OK")
        elif cmd == "PASS" and mechanisms == "USER":
            check(login, raw[5:])
        elif cmd == "AUTH" and len(words) > 1 and words[1].upper() == "PLAIN":
            if len(words) > 2:
                data = words[2]
            else:
                send("+ ")
                data = read()
            _, login, secret = base64.b64decode(data).decode().split("\0")
            check(login, secret)
        elif cmd == "AUTH" and len(words) > 1 and words[1].upper() == "LOGIN":
            send("+ " + base64.b64encode(b"Username:").decode())
            login = base64.b64decode(read()).decode()
            send("+ " + base64.b64encode(b"Password:").decode())
            check(login, base64.b64decode(read()).decode())
        elif cmd in ("LIST", "UIDL"):
            send("+OK")
            send(".")
        elif cmd == "QUIT":
            send("+OK bye")
            return
        else:
            send("+OK")


def main():
    cert, key, user, password = sys.argv[1:5]
    mechanisms = sys.argv[5] if len(sys.argv) > 5 else "PLAIN LOGIN"
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(cert, key)
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    s.listen(5)
    print(s.getsockname()[1], flush=True)

    def accept():
        while True:
            raw, _ = s.accept()
            try:
                conn = ctx.wrap_socket(raw, server_side=True)
                serve(conn, user, password, mechanisms)
                conn.close()
            except (EOFError, OSError, ValueError):
                raw.close()

    threading.Thread(target=accept, daemon=True).start()
    sys.stdin.read()  # ends when the test closes our input or goes away


if __name__ == "__main__":
    main()
