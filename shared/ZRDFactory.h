#pragma once

// Objects created by class name ("IZRD_Compute.ZRDCompute"). Each library
// offers a register function that adds its classes to a factory; the
// program calls those functions at start-up, so that nothing depends on the
// order of static initialisation. A name that is not registered, or that
// was registered for another type, gives no object: the caller then shows
// its "Bad or missing" message. Names compare without regard to case.

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>

class ZRDFactory
{
public:
    // The program's own registry. Tests make their own ZRDFactory instead.
    static ZRDFactory &instance();

    // Registers name to create an Impl handed out as a T (Impl is T or
    // derives from it). A later registration of the same name replaces it.
    template <typename T, typename Impl = T>
    void registerClass(const QString &name)
    {
        static_assert(std::is_base_of_v<T, Impl>, "Impl must derive from T");
        registerCreator<T>(name, [] { return std::shared_ptr<T>(std::make_shared<Impl>()); });
    }

    // Registers name with a creator of its own (one that returns nullptr
    // gives no object).
    template <typename T>
    void registerCreator(const QString &name, std::function<std::shared_ptr<T>()> creator)
    {
        Entry entry{name.trimmed(), std::type_index(typeid(T)),
                    [creator] { return std::static_pointer_cast<void>(creator()); }};
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.insert_or_assign(key(name), std::move(entry));
    }

    // A new object of the class registered under name, or nullptr when the
    // name is unknown or was registered for a type other than T.
    template <typename T>
    std::shared_ptr<T> create(const QString &name) const
    {
        std::function<std::shared_ptr<void>()> creator;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_entries.find(key(name));
            if (it == m_entries.end() || it->second.type != std::type_index(typeid(T)))
                return nullptr;
            creator = it->second.create;
        }
        return std::static_pointer_cast<T>(creator());
    }

    bool isRegistered(const QString &name) const;
    bool unregisterClass(const QString &name);
    QStringList registeredNames() const;

private:
    struct Entry
    {
        QString name; // as registered, for listing
        std::type_index type;
        std::function<std::shared_ptr<void>()> create;
    };
    static QString key(const QString &name);

    mutable std::mutex m_mutex;
    std::map<QString, Entry> m_entries;
};
