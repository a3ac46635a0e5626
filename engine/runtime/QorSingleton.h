#pragma once
// Every engine service and game singleton exists once, in one global list kept
// in order of creation; shutdown destroys the list from its end.

#include <list>

class QorSingletonBase {
public:
    virtual ~QorSingletonBase();
    QorSingletonBase(const QorSingletonBase&) = delete;
    QorSingletonBase& operator=(const QorSingletonBase&) = delete;

    static std::list<QorSingletonBase*>& getList();

protected:
    QorSingletonBase();

private:
    std::list<QorSingletonBase*>::iterator mNode;
};

template <class T>
class QorTSingleton : public QorSingletonBase {
public:
    static T* getInstance() { return sInstance; }
    // Creates the singleton only when absent; the constructor publishes it.
    static T* create() {
        if (!sInstance) new T();
        return sInstance;
    }
    static void destroy() { delete sInstance; }

protected:
    // The instance is published before the derived constructor runs, so
    // services reached from it can already find it.
    __attribute__((no_sanitize("vptr"))) QorTSingleton() { sInstance = static_cast<T*>(this); }
    ~QorTSingleton() override { sInstance = nullptr; }

private:
    static inline T* sInstance = nullptr;
};
