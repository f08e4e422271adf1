// Writing and reading the stress workspace, against floors made of the same bytes:
//  - save: DataFolder::saveDesktop (temporary mode: the recovery file and the container set
//    committed together through the save journal) vs writing the same files with plain
//    QSaveFile open/write/commit;
//  - load: DataFolder::loadSettings + loadContainers vs reading the same files line by line
//    (QFile::readLine, each line turned into a QString), the whole file cut at its line ends
//    into QStrings (the strictest floor) and, for reference, readLine alone.
#include "StressWorkspace.h"

#include "storage/ContainerFile.h"
#include "storage/DataFolder.h"
#include "storage/SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace storage;
using namespace Qt::StringLiterals;

namespace {

const stress::Workspace &workspace()
{
    static const stress::Workspace w = stress::makeStressWorkspace();
    return w;
}

// The bytes a save writes: the recovery file, then 0.con .. 199.con.
struct Files {
    QStringList names;
    QList<QByteArray> bytes;
    qint64 total = 0;
};
const Files &files()
{
    static const Files f = [] {
        Files f;
        f.names << u"Quillfern.REC"_s;
        f.bytes << writeSettingsFile(workspace().settings);
        QList<ContainerFileData> set = workspace().containers;
        sanitizeParents(set);
        for (qsizetype k = 0; k < set.size(); ++k) {
            f.names << u"Containers/%1.con"_s.arg(k);
            f.bytes << writeContainerFile(set[k]);
        }
        for (const QByteArray &b : f.bytes)
            f.total += b.size();
        return f;
    }();
    return f;
}

QString benchRoot()
{
    // On the disk the program would use, not a RAM disk: QSaveFile's fsync is the real cost.
    static const QString root = [] {
        const QString r = QDir::currentPath() + u"/storage-bench-tmp"_s;
        QDir(r).removeRecursively();
        QDir().mkpath(r);
        return r;
    }();
    return root;
}

void BM_SaveTemporary(benchmark::State &state)
{
    QTemporaryDir dir(benchRoot() + u"/save-XXXXXX"_s);
    DataFolder folder(dir.path());
    const stress::Workspace &w = workspace();
    for (auto _ : state) {
        const SaveResult r = folder.saveDesktop(SaveMode::Temporary, w.settings, w.containers);
        if (!r.ok()) state.SkipWithError(qPrintable(r.errors.join(u'\n')));
    }
    state.SetBytesProcessed(state.iterations() * files().total);
}

void BM_FloorQSaveFile(benchmark::State &state)
{
    QTemporaryDir dir(benchRoot() + u"/floor-XXXXXX"_s);
    QDir(dir.path()).mkpath(u"Containers"_s);
    const Files &f = files();
    for (auto _ : state) {
        for (qsizetype i = 0; i < f.names.size(); ++i) {
            QSaveFile file(dir.path() + u'/' + f.names[i]);
            if (!file.open(QIODevice::WriteOnly) || file.write(f.bytes[i]) != f.bytes[i].size() ||
                !file.commit())
                state.SkipWithError("QSaveFile failed");
        }
    }
    state.SetBytesProcessed(state.iterations() * f.total);
}

// A data folder holding the stress workspace, as the save leaves it.
QString savedFolder()
{
    static QTemporaryDir dir(benchRoot() + u"/load-XXXXXX"_s);
    static const bool saved = [] {
        const stress::Workspace &w = workspace();
        DataFolder folder(dir.path());
        folder.saveDesktop(SaveMode::Final, w.settings, w.containers);
        return true;
    }();
    Q_UNUSED(saved);
    return dir.path();
}

void BM_Load(benchmark::State &state)
{
    DataFolder folder(savedFolder());
    for (auto _ : state) {
        SettingsData s;
        folder.loadSettings(s);
        ContainerSet set = folder.loadContainers();
        if (set.containers.size() != workspace().containers.size())
            state.SkipWithError("wrong number of containers");
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(set);
    }
    state.SetBytesProcessed(state.iterations() * files().total);
}

QStringList savedFiles()
{
    QStringList paths{savedFolder() + u"/Quillfern.ini"_s};
    for (qsizetype k = 0; k < workspace().containers.size(); ++k)
        paths << savedFolder() + u"/Containers/%1.con"_s.arg(k);
    return paths;
}

template <bool Decode> void readLines(benchmark::State &state)
{
    const QStringList paths = savedFiles();
    for (auto _ : state) {
        qint64 lines = 0;
        for (const QString &path : paths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("cannot open");
            while (!file.atEnd()) {
                const QByteArray line = file.readLine();
                if constexpr (Decode) {
                    QString text = QString::fromUtf8(line);
                    benchmark::DoNotOptimize(text);
                } else {
                    benchmark::DoNotOptimize(line);
                }
                ++lines;
            }
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * files().total);
}

void BM_FloorReadLinesToQString(benchmark::State &state)
{
    readLines<true>(state);
}

// The strictest floor: each file read whole, cut at its line ends, each line made a QString.
void BM_FloorReadAllSplitToQString(benchmark::State &state)
{
    const QStringList paths = savedFiles();
    for (auto _ : state) {
        qint64 lines = 0;
        for (const QString &path : paths) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("cannot open");
            const QByteArray all = file.readAll();
            qsizetype start = 0;
            while (start < all.size()) {
                qsizetype end = all.indexOf('\n', start);
                if (end < 0) end = all.size();
                QString text = QString::fromUtf8(all.constData() + start, end - start);
                benchmark::DoNotOptimize(text);
                start = end + 1;
                ++lines;
            }
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * files().total);
}
void BM_FloorReadLinesRaw(benchmark::State &state)
{
    readLines<false>(state);
}

} // namespace

BENCHMARK(BM_SaveTemporary)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_FloorQSaveFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_FloorReadLinesToQString)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_FloorReadAllSplitToQString)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_FloorReadLinesRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(benchRoot()).removeRecursively();
    return 0;
}
