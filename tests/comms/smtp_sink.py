#!/usr/bin/python3
"""An SMTP server for the mail tests: listens on 127.0.0.1 at a free port, prints the port,
and appends every accepted message to a JSON-lines file. Options: --starttls CERT KEY (TLS
required before anything else), --login USER PASSWORD (AUTH required, only over TLS),
--refuse ADDRESS (550 for that recipient)."""
import argparse
import json
import socket
import ssl
import sys
import time

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult


class Sink:
    def __init__(self, out, refuse):
        self.out = out
        self.refuse = refuse

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address in self.refuse:
            return "550 5.1.1 No such mailbox here"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        with open(self.out, "a", encoding="utf-8") as f:
            f.write(json.dumps({"from": envelope.mail_from, "rcpt": envelope.rcpt_tos,
                                "data": envelope.original_content.decode("utf-8", "replace")}) + "\n")
            f.flush()
        return "250 Message accepted"


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--starttls", nargs=2)
    ap.add_argument("--login", nargs=2)
    ap.add_argument("--refuse", action="append", default=[])
    a = ap.parse_args()

    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()

    kw = {}
    if a.starttls:
        ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        ctx.load_cert_chain(a.starttls[0], a.starttls[1])
        kw.update(tls_context=ctx, require_starttls=True)
    if a.login:
        user, password = a.login

        def check(server, session, envelope, mechanism, auth_data):
            ok = auth_data.login.decode() == user and auth_data.password.decode() == password
            return AuthResult(success=ok, handled=False)

        kw.update(authenticator=check, auth_required=True, auth_require_tls=True)
    else:
        kw.update(auth_require_tls=False)
    c = Controller(Sink(a.out, set(a.refuse)), hostname="127.0.0.1", port=port, **kw)
    c.start()
    print(port, flush=True)
    try:
        sys.stdin.read()  # ends when the test closes our input or goes away
    finally:
        c.stop()


if __name__ == "__main__":
    main()
