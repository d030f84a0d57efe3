#pragma once
// The saver the launcher starts: this same program, in saver mode, as a child
// that ends with the launcher however the launcher ends.
#include <QObject>

#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

class QSocketNotifier;

namespace zomka {

class SaverChild : public QObject {
    Q_OBJECT
public:
    // `arguments` follow the program's name on the saver's command line.
    explicit SaverChild(std::vector<std::string> arguments);
    ~SaverChild() override; // a saver still running is ended

    // False when no saver could be started.
    bool Start();
    // Asks a running saver to end (SIGTERM), as input would end it; `ended` follows.
    void End();
    pid_t Pid() const { return pid; }

signals:
    void ended();

private:
    void Reap();

    std::vector<std::string> arguments;
    pid_t pid = -1;
    int exitWatch = -1; // the child's pidfd, readable once it has ended
    std::unique_ptr<QSocketNotifier> notifier;
};

} // namespace zomka
