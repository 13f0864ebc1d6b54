/*
 * Moves the shared settings between memory and the settings file through a ProfileFile that each
 * function opens anew. LoadSettings() fills the shared variables and brings odd values into range,
 * so it has to run before the other functions, which write whatever those variables hold.
 * SaveSettings() gathers its keys and replaces the file once, while WriteCommSettings() and
 * WriteTimeConst() go through Writer, key by key. The full save leaves out CommIP, TimeConst and
 * SupportPassword: the first two reach the file through the short functions, and the last is only
 * read.
 */
#include "message/settings.h"

#include "message/qeltglob.h"
#include "platform/profilefile.h"
#include "platform/regularfile.h"
#include "platform/settingspaths.h"

namespace tessaly {

namespace {

const QString kQelt = QStringLiteral("Qelt");
const QString kProtocol = QStringLiteral("Protocol");

constexpr std::int32_t kDefaultSignWidth = 16;
constexpr std::int32_t kMaxPreviewDelay = 200;

ProfileFile openSettings()
{
    return ProfileFile(SettingsFilePath(QString::fromLatin1(kSettingsFileName)));
}

// The key-by-key writes of one command, each to disk at once; stops at the
// first that fails, keeping those before it.
class Writer {
public:
    explicit Writer(ProfileFile &file)
        : m_file(file)
    {
    }
    void integer(const QString &section, const char *key, qint32 value)
    {
        if (m_ok)
            m_ok = m_file.writeInteger(section, QLatin1String(key), value);
    }
    void boolean(const QString &section, const char *key, bool value)
    {
        if (m_ok)
            m_ok = m_file.writeBool(section, QLatin1String(key), value);
    }
    void text(const QString &section, const char *key, const QString &value)
    {
        if (m_ok)
            m_ok = m_file.writeString(section, QLatin1String(key), value);
    }
    bool finish(QString *error) const
    {
        if (!m_ok && error)
            *error = m_file.errorString();
        return m_ok;
    }

private:
    ProfileFile &m_file;
    // Once false it stays false: later writes are skipped, so errorString() still tells of the
    // first failure when finish() reads it.
    bool m_ok = true;
};

} // namespace

bool LoadSettings(QString *error)
{
    const ProfileFile file = openSettings();

    DisplayFont.Size = file.readInteger(kQelt, QStringLiteral("FontSize"), 10);
    DisplayFont.Color = file.readInteger(kQelt, QStringLiteral("FontColor"), -9);
    const QString face = file.readString(kQelt, QStringLiteral("FontName"), QStringLiteral("System"));
    // An empty name in the file leaves DisplayFont.Name as it was before the call; a name of 40
    // characters is cut to 31.
    if (!face.isEmpty())
        DisplayFont.Name = face.left(kFontNameLength);
    EnvSettings.SignWidth = file.readInteger(kQelt, QStringLiteral("SignWidth"), kDefaultSignWidth);
    EnvSettings.TimeEnable = file.readBool(kQelt, QStringLiteral("TimeEnable"), false);
    EnvSettings.DateEnable = file.readBool(kQelt, QStringLiteral("DateEnable"), false);
    CommSettings.CommPort = file.readInteger(kQelt, QStringLiteral("CommPort"), kFirstComPort);
    CommSettings.CommBaud = file.readInteger(kQelt, QStringLiteral("CommBaud"), 0);
    CommSettings.CommIP = file.readString(kQelt, QStringLiteral("CommIP"), QStringLiteral("0.0.0.0")).left(kCommIPLength);
    TimeConst = file.readBool(kQelt, QStringLiteral("TimeConst"), false);
    SupportPassword = file.readString(kQelt, QStringLiteral("SupportPassword"), QStringLiteral("7474")).left(4);

    // Names and defaults come from parallel tables, so index i has to mean the same code in
    // ProtocolKeyNames, ProtocolDefaults and ProtocolCodes; an entry inserted in one alone shifts
    // the rest.
    for (int i = 0; i < kProtocolCodeCount; ++i) {
        ProtocolCodes[std::size_t(i)] =
            file.readInteger(kProtocol, QLatin1String(ProtocolKeyNames[std::size_t(i)]), ProtocolDefaults[std::size_t(i)]);
    }

    EnvSettings.PreviewDelay = file.readInteger(kQelt, QStringLiteral("PreviewDelay"), 0);

    for (int i = 0; i < kSequenceCount; ++i) {
        const QString text = file.readString(kProtocol, QLatin1String(SequenceKeyNames[std::size_t(i)]),
                                             QLatin1String(SequenceDefaults[std::size_t(i)]));
        ProtocolSequences[std::size_t(i)] = ParseSequenceText(text);
    }

    // Only a hand-edited file holds values outside what the dialogs produce;
    // they are brought into range once, here, so no reader indexes the baud
    // table out of range or sizes a display from a strange width.
    ClampCommSettings(CommSettings);
    // A width of 18 becomes the default 16, not the nearest size; below, a preview delay of 500
    // becomes 200 and one of -5 becomes 0.
    if (EnvSettings.SignWidth != 16 && EnvSettings.SignWidth != 20 && EnvSettings.SignWidth != 24)
        EnvSettings.SignWidth = kDefaultSignWidth;
    EnvSettings.PreviewDelay = std::clamp<std::int32_t>(EnvSettings.PreviewDelay, 0, kMaxPreviewDelay);
    if (DisplayFont.Size <= 0)
        DisplayFont.Size = 10;

    // The variables are filled by now in either case, so a false return reports an unreadable file
    // but does not leave the settings half loaded.
    if (file.readError().isEmpty())
        return true;
    if (error)
        *error = file.readError() + QStringLiteral(". The settings start at their defaults, and the file is not "
                                                   "written over.");
    return false;
}

// Every key of one save goes into the file in one atomic replace: a failure
// leaves the file as it was, whole.
bool SaveSettings(QString *error, bool *keptUnreadable)
{
    ProfileFile file = openSettings();
    file.setInteger(kQelt, QStringLiteral("FontColor"), DisplayFont.Color);
    file.setInteger(kQelt, QStringLiteral("FontSize"), DisplayFont.Size);
    file.setString(kQelt, QStringLiteral("FontName"), DisplayFont.Name);
    file.setInteger(kQelt, QStringLiteral("SignWidth"), EnvSettings.SignWidth);
    file.setBool(kQelt, QStringLiteral("TimeEnable"), EnvSettings.TimeEnable);
    file.setBool(kQelt, QStringLiteral("DateEnable"), EnvSettings.DateEnable);
    file.setInteger(kQelt, QStringLiteral("CommPort"), CommSettings.CommPort);
    file.setInteger(kQelt, QStringLiteral("CommBaud"), CommSettings.CommBaud);
    for (int i = 0; i < kProtocolCodeCount; ++i)
        file.setInteger(kProtocol, QLatin1String(ProtocolKeyNames[std::size_t(i)]), ProtocolCodes[std::size_t(i)]);
    file.setInteger(kQelt, QStringLiteral("PreviewDelay"), EnvSettings.PreviewDelay);
    for (int i = 0; i < kSequenceCount; ++i) {
        file.setString(kProtocol, QLatin1String(SequenceKeyNames[std::size_t(i)]),
                       WriteSequenceText(ProtocolSequences[std::size_t(i)]));
    }
    // The set calls above only gather values; save() is the step that replaces the file, so it has
    // to follow the last key.
    if (file.save())
        return true;
    // Tells a file that could not be read from one that could not be written. The caller's
    // keptUnreadable is assigned only on failure and keeps its value when the save succeeds.
    const bool unreadable = !file.readError().isEmpty();
    if (keptUnreadable)
        *keptUnreadable = unreadable;
    if (error)
        *error = unreadable ? NotWrittenOverError(file.path(), file.readReason()) : file.errorString();
    return false;
}

bool WriteCommSettings(QString *error)
{
    ProfileFile file = openSettings();
    Writer write(file);
    // These are separate writes: a failure at CommBaud leaves the new CommPort in the file beside
    // the old baud and IP.
    write.integer(kQelt, "CommPort", CommSettings.CommPort);
    write.integer(kQelt, "CommBaud", CommSettings.CommBaud);
    write.text(kQelt, "CommIP", CommSettings.CommIP);
    return write.finish(error);
}

bool WriteTimeConst(QString *error)
{
    ProfileFile file = openSettings();
    Writer write(file);
    write.boolean(kQelt, "TimeConst", TimeConst);
    return write.finish(error);
}

} // namespace tessaly
