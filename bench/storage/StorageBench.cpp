// Saving and reading the stress workspace, each against a floor doing the same work in the
// same run:
//  - saves (DataFolder::saveDesktop, temporary mode) after every file changed, after one
//    container moved, and with nothing changed, each against its floor: serialising the files
//    that save wrote and writing each with a plain atomic write (a new file renamed over the
//    old one), with as many sync calls as the save made;
//  - load: DataFolder::loadSettings + loadContainers vs reading the same files line by line
//    (QFile::readLine, each line turned into a QString), the whole file cut at its line ends
//    into QStrings (the strictest floor) and, for reference, readLine alone.
// `storage_bench --compare` times the saves against their floors in rounds and prints the
// ratios (median and worst) with the files written and the syncs, and whether the targets
// hold, and then a final save against its floor while another process writes a large file
// (512 MB, not synced, as a download or a build does): the save waits for its own files only;
// without it, Google Benchmark runs every benchmark, among them the final save beside a 4 GB
// writer against its floor.
#include "StressWorkspace.h"

#include "storage/ContainerFile.h"
#include "storage/DataFolder.h"
#include "storage/SettingsFile.h"
#include "support/Sides.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace storage;
using namespace Qt::StringLiterals;

namespace {

QString benchRoot()
{
    // On the disk the program would use, not a RAM disk: the syncs are the real cost.
    static const QString root = [] {
        const QString r = QDir::currentPath() + u"/storage-bench-tmp"_s;
        QDir(r).removeRecursively();
        QDir().mkpath(r);
        return r;
    }();
    return root;
}

// The real file system, counting the data files written and the sync calls.
class CountingFileSystem : public LocalFileSystem {
public:
    int files = 0, syncs = 0;

    bool writeFile(const QString &path, const QByteArray &bytes, bool sync, QString *cause) override
    {
        files += isDataFile(path);
        syncs += sync;
        return LocalFileSystem::writeFile(path, bytes, sync, cause);
    }
    bool appendFile(const QString &path, const QByteArray &bytes, QString *cause) override
    {
        ++syncs;
        return LocalFileSystem::appendFile(path, bytes, cause);
    }
    bool replaceFile(const QString &path, const QByteArray &bytes, QString *cause) override
    {
        files += isDataFile(path);
        return LocalFileSystem::replaceFile(path, bytes, cause);
    }
    void syncFile(const QString &path) override
    {
        ++syncs;
        LocalFileSystem::syncFile(path);
    }
    void syncDir(const QString &dir) override
    {
        ++syncs;
        LocalFileSystem::syncDir(dir);
    }

private:
    // The settings or recovery file, or a container file (also under its hidden name).
    static bool isDataFile(const QString &path)
    {
        static const QRegularExpression data(
            QStringLiteral("/(Quillfern\\.(ini|REC)|[0-9]+\\.con)$"));
        return data.match(path).hasMatch();
    }
};

// The workspace in two versions that differ in every file, and with one container moved.
struct Versions {
    stress::Workspace one = stress::makeStressWorkspace();
    stress::Workspace other = [this] {
        stress::Workspace w = one;
        w.settings.x = 1;
        for (ContainerFileData &c : w.containers)
            c.top = *c.top + 15;
        return w;
    }();
    stress::Workspace moved = [this] {
        stress::Workspace w = one;
        w.containers[100].left = *w.containers[100].left + 15;
        return w;
    }();
};
const Versions &versions()
{
    static const Versions v;
    return v;
}

enum class Change { Every, OneMoved, Nothing };

std::string changeName(Change change)
{
    return change == Change::Every      ? "every file changed"
           : change == Change::OneMoved ? "one container moved"
                                        : "nothing changed";
}

// A run of the program saving the workspace again and again, each save changing what `change`
// says, from the steady state of editing (after a final and a temporary save).
class Saving {
public:
    explicit Saving(Change change, SaveMode mode = SaveMode::Temporary)
        : m_change(change), m_mode(mode), m_folder(m_dir.path(), m_fs)
    {
        const Versions &v = versions();
        m_folder.saveDesktop(SaveMode::Final, v.one.settings, v.one.containers);
        save(); // the kept files of what the saves change are in place from here on
        save();
    }
    // One save; its files written and syncs.
    void save()
    {
        const Versions &v = versions();
        const stress::Workspace &w = m_change == Change::Nothing ? v.one
                                     : m_flip ? (m_change == Change::Every ? v.other : v.moved)
                                              : v.one;
        m_flip = !m_flip;
        m_fs.files = m_fs.syncs = 0;
        const SaveResult r = m_folder.saveDesktop(m_mode, w.settings, w.containers);
        if (!r.ok()) std::fprintf(stderr, "%s\n", qPrintable(r.errors.join(u'\n')));
        files = m_fs.files;
        syncs = m_fs.syncs;
    }
    int files = 0, syncs = 0;

private:
    Change m_change;
    SaveMode m_mode;
    bool m_flip = true;
    QTemporaryDir m_dir{benchRoot() + u"/save-XXXXXX"_s};
    CountingFileSystem m_fs;
    DataFolder m_folder;
};

// The floor: the same files serialised and written with plain atomic writes, and the same
// number of syncs (each file's bytes first, then the folders).
class Floor {
public:
    Floor(Change change, int syncs) : m_change(change), m_syncs(syncs)
    {
        QDir(m_dir.path()).mkpath(u"Containers"_s);
    }
    void save()
    {
        const Versions &v = versions();
        const stress::Workspace &w = m_flip && m_change == Change::Every      ? v.other
                                     : m_flip && m_change == Change::OneMoved ? v.moved
                                                                              : v.one;
        m_flip = !m_flip;
        QStringList paths{m_dir.path() + u"/Quillfern.REC"_s};
        QList<QByteArray> bytes{writeSettingsFile(w.settings)};
        if (m_change != Change::Nothing) {
            QList<ContainerFileData> set = w.containers;
            sanitizeParents(set);
            for (qsizetype k = 0; k < set.size(); ++k) {
                if (m_change == Change::OneMoved && k != 100) continue;
                paths << m_dir.path() + u"/Containers/%1.con"_s.arg(k);
                bytes << writeContainerFile(set[k]);
            }
        }
        int syncs = m_syncs;
        for (qsizetype i = 0; i < paths.size(); ++i)
            writeAtomically(paths[i], bytes[i], syncs-- > 0);
        const QString folders[] = {m_dir.path(), m_dir.path() + u"/Containers"_s};
        for (int i = 0; syncs-- > 0; ++i) {
            const int fd = ::open(QFile::encodeName(folders[i % 2]).constData(),
                                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ::fsync(fd);
            ::close(fd);
        }
    }

private:
    static void writeAtomically(const QString &path, const QByteArray &bytes, bool sync)
    {
        const QByteArray temp = QFile::encodeName(path + u".new"_s);
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size())
            std::fprintf(stderr, "short write\n");
        if (sync) ::fdatasync(fd);
        ::close(fd);
        ::rename(temp.constData(), QFile::encodeName(path).constData());
    }

    Change m_change;
    int m_syncs;
    bool m_flip = true;
    QTemporaryDir m_dir{benchRoot() + u"/floor-XXXXXX"_s};
};

template <Change change> void BM_Save(benchmark::State &state)
{
    Saving saving(change);
    for (auto _ : state)
        saving.save();
    state.counters["files"] = saving.files;
    state.counters["syncs"] = saving.syncs;
    bench_support::ours(state, "saving the stress workspace, " + changeName(change));
    bench_support::target(state, "time_ms", 1.5);
}

template <Change change> void BM_SaveFloor(benchmark::State &state)
{
    Saving saving(change);
    saving.save();
    Floor floor(change, saving.syncs);
    for (auto _ : state)
        floor.save();
    state.counters["syncs"] = saving.syncs;
    bench_support::reference(state, "saving the stress workspace, " + changeName(change));
}

// The bytes of a final save: the settings file, then 0.con .. 199.con.
qint64 totalBytes()
{
    static const qint64 total = [] {
        const stress::Workspace &w = versions().one;
        qint64 t = writeSettingsFile(w.settings).size();
        for (const ContainerFileData &c : w.containers)
            t += writeContainerFile(c).size();
        return t;
    }();
    return total;
}

// A data folder holding the stress workspace, as the save leaves it.
QString savedFolder()
{
    static QTemporaryDir dir(benchRoot() + u"/load-XXXXXX"_s);
    static const bool saved = [] {
        const stress::Workspace &w = versions().one;
        DataFolder folder(dir.path());
        folder.saveDesktop(SaveMode::Final, w.settings, w.containers);
        return true;
    }();
    Q_UNUSED(saved);
    return dir.path();
}

void BM_Load(benchmark::State &state)
{
    for (auto _ : state) {
        DataFolder folder(savedFolder());
        SettingsData s;
        folder.loadSettings(s);
        ContainerSet set = folder.loadContainers();
        if (set.containers.size() != versions().one.containers.size())
            state.SkipWithError("wrong number of containers");
        benchmark::DoNotOptimize(s);
        benchmark::DoNotOptimize(set);
    }
    state.SetBytesProcessed(state.iterations() * totalBytes());
}

QStringList savedFiles()
{
    QStringList paths{savedFolder() + u"/Quillfern.ini"_s};
    for (qsizetype k = 0; k < versions().one.containers.size(); ++k)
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
    state.SetBytesProcessed(state.iterations() * totalBytes());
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
    state.SetBytesProcessed(state.iterations() * totalBytes());
}
void BM_FloorReadLinesRaw(benchmark::State &state)
{
    readLines<false>(state);
}

// Another process writing a large file on the same disk without syncing it, as a download or
// a build does; it is half written when the constructor returns, and removed by the destructor.
class Writer {
public:
    static constexpr qint64 MiB = 1024 * 1024;
    explicit Writer(qint64 bytes = 512 * MiB)
        : m_path(QFile::encodeName(benchRoot() + u"/writer.bin"_s))
    {
        m_pid = ::fork();
        if (m_pid == 0) {
            const int fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            std::vector<char> chunk(1 << 20, 'x');
            for (qint64 n = 0; fd >= 0 && n < bytes; n += qint64(chunk.size()))
                if (::write(fd, chunk.data(), chunk.size()) < 0) break;
            ::_exit(0);
        }
        struct stat st;
        while (m_pid > 0 && (::stat(m_path.constData(), &st) != 0 || st.st_size < bytes / 2)) {
            int status;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                break;
            }
            ::usleep(1000);
        }
    }
    ~Writer()
    {
        int status;
        if (m_pid > 0) ::waitpid(m_pid, &status, 0);
        ::unlink(m_path.constData());
    }
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

private:
    QByteArray m_path;
    pid_t m_pid = -1;
};

// Median and worst of timed calls, in milliseconds.
struct Times {
    double median = 0, worst = 0;
};
Times summary(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.back()};
}
template <typename F> double timed(F &&save)
{
    QElapsedTimer clock;
    clock.start();
    save();
    return double(clock.nsecsElapsed()) / 1e6;
}

// The saves against their floors, one after the other in each round, so that both meet the
// disk in the same state.
int compare(int rounds)
{
    struct Row {
        const char *name;
        Change change;
        Times ours, floor;
        int files = 0, syncs = 0;
    };
    Row rows[] = {{"every file changed", Change::Every, {}, {}},
                  {"one container moved", Change::OneMoved, {}, {}},
                  {"nothing changed", Change::Nothing, {}, {}}};
    for (Row &row : rows) {
        Saving saving(row.change);
        saving.save();
        row.files = saving.files;
        row.syncs = saving.syncs;
        Floor floor(row.change, row.syncs);
        floor.save();
        std::vector<double> ours, floors;
        for (int i = 0; i < rounds; ++i) {
            ours.push_back(timed([&] { saving.save(); }));
            floors.push_back(timed([&] { floor.save(); }));
            row.files = std::max(row.files, saving.files);
            row.syncs = std::max(row.syncs, saving.syncs);
        }
        row.ours = summary(ours);
        row.floor = summary(floors);
    }
    std::printf("%-22s %10s %10s %10s %10s %8s %8s %6s %6s\n", "save", "ours ms", "worst",
                "floor ms", "worst", "ratio", "worst", "files", "syncs");
    for (const Row &r : rows)
        std::printf("%-22s %10.2f %10.2f %10.2f %10.2f %8.2f %8.2f %6d %6d\n", r.name,
                    r.ours.median, r.ours.worst, r.floor.median, r.floor.worst,
                    r.ours.median / r.floor.median, r.ours.worst / r.floor.worst, r.files, r.syncs);
    const Row &full = rows[0], &moved = rows[1], &nothing = rows[2];
    const double movedToFull = moved.ours.median / full.ours.median;
    std::printf("one container moved / every file changed: %.3f (worst %.3f)\n", movedToFull,
                moved.ours.worst / full.ours.median);
    const bool met = full.ours.median <= 1.1 * full.floor.median && moved.files <= 2 &&
                     moved.syncs <= 4 && movedToFull <= 0.1 && nothing.files == 1;
    std::printf("%s\n", met ? "TARGETS MET" : "TARGETS MISSED");

    // A final save puts its own files on the disk: beside a writer it waits no longer than
    // the floor writing and syncing the same files beside the same writer.
    Saving saving(Change::Every, SaveMode::Final);
    saving.save();
    Floor floor(Change::Every, saving.syncs);
    floor.save();
    std::vector<double> ours, floors;
    for (int i = 0; i < std::max(3, rounds / 10); ++i) {
        {
            Writer writer;
            ours.push_back(timed([&] { saving.save(); }));
        }
        {
            Writer writer;
            floors.push_back(timed([&] { floor.save(); }));
        }
    }
    const Times o = summary(ours), f = summary(floors);
    std::printf("%-22s %10.2f %10.2f %10.2f %10.2f %8.2f %8.2f %6d %6d\n", "final, 512 MB writer",
                o.median, o.worst, f.median, f.worst, o.median / f.median, o.worst / f.worst,
                saving.files, saving.syncs);
    return met ? 0 : 1;
}

// A final save (F8) while another program writes a large file on the same disk (4 GB, 512 MB
// in the short run), against the floor writing and syncing the same files beside the same
// writer: a save that flushed the whole file system would wait for the writer's data too.
// Each step has a writer of its own, the two sides alternating so both meet the disk alike.
qint64 writerBytes()
{
    return (bench_support::quickRun() ? 512 : 4096) * Writer::MiB;
}
int writerRounds()
{
    return bench_support::quickRun() ? 3 : 5;
}
const std::string BesideWriter = "a final save beside a program writing a large file";

struct BesideWriterTimes {
    Times ours, floor;
};
const BesideWriterTimes &besideWriterTimes()
{
    static const BesideWriterTimes times = [] {
        Saving saving(Change::Every, SaveMode::Final);
        saving.save();
        Floor floor(Change::Every, saving.syncs);
        floor.save();
        std::vector<double> ours, floors;
        for (int i = 0; i < writerRounds(); ++i) {
            {
                Writer writer(writerBytes());
                ours.push_back(timed([&] { saving.save(); }));
            }
            {
                Writer writer(writerBytes());
                floors.push_back(timed([&] { floor.save(); }));
            }
        }
        return BesideWriterTimes{summary(ours), summary(floors)};
    }();
    return times;
}

void BM_SaveBesideWriter(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(besideWriterTimes());
    const Times &t = besideWriterTimes().ours;
    bench_support::ours(state, BesideWriter);
    bench_support::figure(state, "time_ms", t.median, t.worst);
    bench_support::target(state, "time_ms", 1.2);
}

void BM_FloorBesideWriter(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(besideWriterTimes());
    const Times &t = besideWriterTimes().floor;
    bench_support::reference(state, BesideWriter);
    bench_support::figure(state, "time_ms", t.median, t.worst);
}

} // namespace

BENCHMARK(BM_SaveBesideWriter)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorBesideWriter)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Save<Change::Every>)
    ->Name("BM_SaveEveryFileChanged")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK(BM_SaveFloor<Change::Every>)
    ->Name("BM_FloorEveryFileChanged")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK(BM_Save<Change::OneMoved>)
    ->Name("BM_SaveOneContainerMoved")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK(BM_SaveFloor<Change::OneMoved>)
    ->Name("BM_FloorOneContainerMoved")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK(BM_Save<Change::Nothing>)
    ->Name("BM_SaveNothingChanged")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK(BM_SaveFloor<Change::Nothing>)
    ->Name("BM_FloorNothingChanged")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_FloorReadLinesToQString)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_FloorReadAllSplitToQString)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);
BENCHMARK(BM_FloorReadLinesRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    int result = 0;
    if (argc >= 2 && std::strcmp(argv[1], "--compare") == 0) {
        result = compare(argc >= 3 ? std::atoi(argv[2]) : 30);
    } else {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    QDir(benchRoot()).removeRecursively();
    return result;
}
