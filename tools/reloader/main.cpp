#include "Restart.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

// Reloader <pid> <program>: started by the program just before it closes for a restart.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const auto request = reloader::parseArguments(app.arguments().mid(1));
    if (!request) {
        std::fputs("usage: Reloader <pid of the running instance> <program to start>\n", stderr);
        return reloader::BadArguments;
    }
    return reloader::run(*request, std::chrono::seconds(60));
}
