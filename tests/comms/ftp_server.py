#!/usr/bin/python3
"""An FTP server for the upload tests: one account (user, password) whose home is the given
folder, on 127.0.0.1 at a free port; prints the port and serves until its standard input
closes."""
import logging
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer


def main():
    home, user, password = sys.argv[1:4]
    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    authorizer.add_user(user, password, home, perm="elradfmw")
    handler = FTPHandler
    handler.authorizer = authorizer
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.address[1], flush=True)

    def stop_on_eof():
        sys.stdin.read()
        server.close_all()

    threading.Thread(target=stop_on_eof, daemon=True).start()
    try:
        server.serve_forever(timeout=0.2, blocking=True)
    except Exception:
        pass


if __name__ == "__main__":
    main()
