// korvexs-newdb <program folder> [--super-password P]
//
// Makes the program's database, data/marlo.vkd under the program folder, as the program is delivered with
// one. The database key is the installation setting DatabasePassword (installation.ini, owner-only): a
// random one is generated and written there unless the installation already has one. The built-in operator
// "超级用户" gets its initial password from --super-password, else from the environment variable
// KORVEXS_SUPER_PASSWORD, else a random one, which is printed once. An existing database is never touched.

#include <sodium.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <exception>

#include "data/newdatabase.h"
#include "db/error.h"
#include "platform/programfolder.h"
#include "platform/settings.h"

namespace {

void say(const QString& text) { std::fprintf(stdout, "%s\n", text.toUtf8().constData()); }
void complain(const QString& text) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); }

int usage() {
    complain(QStringLiteral("用法：korvexs-newdb <程序文件夹> [--super-password 密码]"));
    return 2;
}

// Random text from an alphabet without look-alike characters, so a printed password can be typed back.
QString randomText(int length) {
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789";
    QString s;
    for (int i = 0; i < length; ++i)
        s += QLatin1Char(alphabet[randombytes_uniform(static_cast<uint32_t>(sizeof alphabet - 1))]);
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (sodium_init() < 0) {
        complain(QStringLiteral("无法初始化随机数生成器"));
        return 1;
    }

    QStringList args = app.arguments().mid(1);
    QString folder;
    QString superPassword;
    bool superGiven = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == QLatin1String("--super-password")) {
            if (i + 1 >= args.size()) return usage();
            superPassword = args[++i];
            superGiven = true;
        } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            return usage();
        } else if (folder.isEmpty() && !a.startsWith(QLatin1String("--"))) {
            folder = a;
        } else {
            return usage();
        }
    }
    if (folder.isEmpty()) return usage();
    if (superGiven && superPassword.isEmpty()) {
        complain(QStringLiteral("超级用户的初始密码不能为空"));
        return 2;
    }

    folder = QDir(folder).absolutePath();
    const QString dbPath = data::databaseFilePath(folder);
    if (QFileInfo::exists(dbPath)) {
        complain(QStringLiteral("数据库文件已存在，未做任何修改：") + dbPath);
        return 1;
    }

    try {
        if (!QDir().mkpath(folder)) {
            complain(QStringLiteral("无法创建程序文件夹：") + folder);
            return 1;
        }
        platform::setProgramFolder(folder);

        QString key = platform::readInstallationSetting(QStringLiteral("DatabasePassword"));
        if (key.isEmpty()) {
            key = randomText(40);
            platform::writeInstallationSetting(QStringLiteral("DatabasePassword"), key);
        }

        bool generated = false;
        if (!superGiven) {
            superPassword = qEnvironmentVariable("KORVEXS_SUPER_PASSWORD");
            if (superPassword.isEmpty()) {
                superPassword = randomText(12);
                generated = true;
            }
        }

        data::createDatabase(folder, key, superPassword);

        say(QStringLiteral("数据库已创建：") + dbPath);
        say(QStringLiteral("数据库密码保存在：") + platform::installationFilePath());
        if (generated) {
            say(QStringLiteral("超级用户的初始密码（只显示这一次，请记下并在登录后修改）：") + superPassword);
        } else {
            say(QStringLiteral("超级用户的初始密码已按给定的值设置。"));
        }
        return 0;
    } catch (const db::Error& e) {
        complain(e.text());
    } catch (const std::exception& e) {
        complain(QString::fromLocal8Bit(e.what()));
    }
    return 1;
}
