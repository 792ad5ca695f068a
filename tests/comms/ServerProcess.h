#pragma once
// A test server in a child process (a Python script of Debian's packages): started with its
// arguments, it prints the port it listens on and serves until its standard input closes.
#include <QByteArray>
#include <QStringList>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace commstest {

class ServerProcess {
public:
    explicit ServerProcess(const QStringList& args)
    {
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            std::vector<QByteArray> keep{QByteArray("/usr/bin/python3")};
            for (const QString& a : args) keep.push_back(a.toLocal8Bit());
            std::vector<char*> argv;
            for (auto& k : keep) argv.push_back(k.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        stdin_ = in[1];
        FILE* f = fdopen(out[0], "r");
        if (f && fscanf(f, "%d", &port_) != 1) port_ = 0;
        if (f) fclose(f);
    }
    ~ServerProcess()
    {
        if (pid_ <= 0) return;
        close(stdin_);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    int Port() const { return port_; }

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    int port_ = 0;
};

} // namespace commstest
