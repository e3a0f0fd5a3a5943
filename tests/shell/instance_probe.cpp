// Another copy of the program on this computer, for the single-instance test: tries to take
// the program's lock at the path given and prints "acquired" or "refused".
#include "shell/single_instance.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    shell::SingleInstance instance;
    std::printf(instance.acquire(QString::fromLocal8Bit(argv[1])) ? "acquired\n" : "refused\n");
    return 0;
}
