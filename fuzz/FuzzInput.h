#pragma once

// What the fuzz programs share: the input taken apart into a few numbers
// and a text, and a GUI application for those that lay out text (measured
// with the fonts of the offscreen platform).

#include <QByteArray>
#include <QGuiApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}

    // The next byte, 0 once the input is used up.
    uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
    // A number from 0 to 65535 out of the next two bytes.
    int word() { return byte() << 8 | byte(); }
    // The rest of the input as UTF-8 text.
    QString rest()
    {
        const QString text = QString::fromUtf8(reinterpret_cast<const char *>(m_data + m_pos), qsizetype(m_size - m_pos));
        m_pos = m_size;
        return text;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Once per fuzz program, from LLVMFuzzerInitialize.
inline void startFuzzGuiApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = new QGuiApplication(argc, argv);
    (void)app;
}

// The font configuration library keeps its caches until the process ends
// and never gives them back; the leak check at exit passes over them.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
