// What the program does before QApplication: whether a session bus can be
// found without libdbus forking a helper, and that the environment it hands
// to its children is the one it was started with.
#include "app/StartUp.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <utility>

namespace {

constexpr const char* kAddress = "DBUS_SESSION_BUS_ADDRESS";

// Sets or clears one variable for the life of the object.
class TEnv {
public:
    TEnv(const char* name, const QByteArray* value) : FName(name), FHad(qEnvironmentVariableIsSet(name)), FOld(qgetenv(name))
    {
        value ? qputenv(name, *value) : qunsetenv(name);
    }
    ~TEnv() { FHad ? qputenv(FName, FOld) : qunsetenv(FName); }

private:
    const char* FName;
    bool FHad;
    QByteArray FOld;
};

bool SystemDbusLaunch()
{
    return QFile::exists(QStringLiteral("/usr/bin/dbus-launch"));
}

}  // namespace

class TStartUpTest : public QObject {
    Q_OBJECT

private slots:
    void SessionBusFindable_data()
    {
        QTest::addColumn<bool>("address");
        QTest::addColumn<bool>("runtimeBus");
        QTest::addColumn<bool>("launcherOnPath");
        QTest::addColumn<bool>("findable");
        QTest::newRow("nothing") << false << false << false << false;
        QTest::newRow("address in the environment") << true << false << false << true;
        QTest::newRow("user bus in the runtime folder") << false << true << false << true;
        QTest::newRow("dbus-launch on the path") << false << false << true << true;
    }

    void SessionBusFindable()
    {
        QFETCH(bool, address);
        QFETCH(bool, runtimeBus);
        QFETCH(bool, launcherOnPath);
        QFETCH(bool, findable);
        if (!findable && SystemDbusLaunch()) QSKIP("this machine has dbus-launch");
        QTemporaryDir runtime, bin;
        QVERIFY(runtime.isValid() && bin.isValid());
        if (runtimeBus) {
            QFile bus(runtime.filePath(QStringLiteral("bus")));
            QVERIFY(bus.open(QIODevice::WriteOnly));
        }
        if (launcherOnPath) {
            QFile launcher(bin.filePath(QStringLiteral("dbus-launch")));
            QVERIFY(launcher.open(QIODevice::WriteOnly));
            launcher.setPermissions(launcher.permissions() | QFile::ExeOwner);
        }
        // An empty folder between the entries: the search must go on past it.
        const QByteArray path = "/nonexistent::" + QFile::encodeName(bin.path());
        const QByteArray runtimePath = QFile::encodeName(runtime.path());
        const QByteArray someAddress = "unix:path=/nonexistent/bus";
        TEnv a(kAddress, address ? &someAddress : nullptr), r("XDG_RUNTIME_DIR", &runtimePath), p("PATH", &path);
        QCOMPARE(::SessionBusFindable(), findable);
    }

    // With no bus to be found, the connection made ahead fails without the
    // helper, and the variable that made it fail is gone again afterwards.
    void NoBusLeavesEnvironmentAsItWas()
    {
        if (!kForkSafeAllocator) QSKIP("built with an allocator that is not fork-safe: no connection is made ahead");
        if (SystemDbusLaunch()) QSKIP("this machine has dbus-launch");
        QTemporaryDir empty;
        const QByteArray emptyPath = QFile::encodeName(empty.path());
        TEnv a(kAddress, nullptr), r("XDG_RUNTIME_DIR", &emptyPath), p("PATH", &emptyPath);
        TStartAhead started = StartAhead();
        TStartAhead ahead(std::move(started));
        // Only the object holding the thread may put the environment back.
        started.Finish();
        QVERIFY(qEnvironmentVariableIsSet(kAddress));
        ahead.Finish();
        QVERIFY(!qEnvironmentVariableIsSet(kAddress));
        const QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(!bus.isConnected());
        QVERIFY2(bus.lastError().message().contains(QStringLiteral("address")), qPrintable(bus.lastError().message()));
    }
};

QTEST_GUILESS_MAIN(TStartUpTest)
#include "StartUpTest.moc"
