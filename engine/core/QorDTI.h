#pragma once
// Run-time class descriptors. Every named class has one static descriptor (its
// nested MyDTI, instance sMyDTI) that registers itself in a 256-bucket table
// before main; the engine start links them once into a class tree sorted by
// name, through which objects are created by class name. Kind tests compare
// name hashes up the parent chain, never strings.

#include <cstdint>

class QorObjectBase;

class QorDTI {
public:
    static constexpr int kBucketCount = 256;

    // A null parent makes the class a child of the root descriptor. Appends the
    // descriptor to the end of its bucket's chain; the tree is linked by buildTree.
    QorDTI(const char* name, QorDTI* parent, uint32_t objectSize, uint32_t extra);
    virtual ~QorDTI();
    // A new object built by the class's default constructor, owned by the caller; null here.
    virtual QorObjectBase* create() const;

    QorDTI(const QorDTI&) = delete;
    QorDTI& operator=(const QorDTI&) = delete;

    // Links every registered descriptor under its parent (bucket by bucket, in
    // chain order) and sorts the tree by name. Run by the engine start; running
    // it again relinks from scratch.
    static void buildTree();
    // Sorts this descriptor's children by name (unsigned bytes, stable), then theirs.
    void sortChildren();

    static const QorDTI* findByName(const char* name);
    // Pre-order search of this descriptor's subtree (the descriptor itself excluded).
    const QorDTI* findChildByName(const char* name) const;
    static uint32_t hashClassName(const char* name);

    bool isKindOf(const QorDTI* target) const;
    // The object when its class is of the target's kind, else null.
    static QorObjectBase* castTo(QorObjectBase* object, const QorDTI* target);
    static const QorObjectBase* castTo(const QorObjectBase* object, const QorDTI* target);
    template <class T> static T* castTo(QorObjectBase* object) {
        return static_cast<T*>(castTo(object, &T::sMyDTI));
    }
    template <class T> static const T* castTo(const QorObjectBase* object) {
        return static_cast<const T*>(castTo(object, &T::sMyDTI));
    }

    // The unnamed root of the class tree; it is not in the table.
    static QorDTI& getRoot();
    static const QorDTI* getBucketHead(uint8_t bucket);

    const char* getName() const { return mName; }
    const QorDTI* getNextSibling() const { return mNextSibling; }
    const QorDTI* getFirstChild() const { return mFirstChild; }
    const QorDTI* getParent() const { return mParent; }
    const QorDTI* getBucketLink() const { return mBucketLink; }
    uint32_t getObjectSize() const { return mObjectSize; }
    uint32_t getExtra() const { return mExtra; }
    uint32_t getNameHash() const { return mNameHash; }

private:
    struct RootTag {};
    explicit QorDTI(RootTag);
    void appendChild(QorDTI* child);

    const char* mName;
    QorDTI* mNextSibling = nullptr;
    QorDTI* mFirstChild = nullptr;
    QorDTI* mParent;
    QorDTI* mBucketLink = nullptr;
    uint32_t mObjectSize;
    uint32_t mExtra;
    uint32_t mNameHash;
};

// Declares a class's descriptor and its getDTI override. Leaves the class body in
// public access.
#define QOR_DECLARE_DTI(Class)                                                                               \
public:                                                                                                      \
    class MyDTI final : public QorDTI {                                                                      \
    public:                                                                                                  \
        MyDTI();                                                                                             \
        QorObjectBase* create() const override;                                                              \
    };                                                                                                       \
    static MyDTI sMyDTI;                                                                                     \
    const QorDTI* getDTI() const override;

// Defines the descriptor: its name text, parent descriptor (null for the root),
// extra value and the expression its create returns.
#define QOR_DEFINE_DTI_EX(Class, nameText, parentDTI, extraValue, createExpr)                                \
    Class::MyDTI::MyDTI() : QorDTI(nameText, parentDTI, sizeof(Class), extraValue) {}                        \
    QorObjectBase* Class::MyDTI::create() const {                                                            \
        return createExpr;                                                                                   \
    }                                                                                                        \
    const QorDTI* Class::getDTI() const {                                                                    \
        return &sMyDTI;                                                                                      \
    }                                                                                                        \
    Class::MyDTI Class::sMyDTI;

// The usual form: named after the class as written (namespaces joined by "::"),
// created by its default constructor.
#define QOR_DEFINE_DTI(Class, Parent) QOR_DEFINE_DTI_EX(Class, #Class, &Parent::sMyDTI, 0, new Class())
// For classes that cannot be created by name.
#define QOR_DEFINE_ABSTRACT_DTI(Class, Parent) QOR_DEFINE_DTI_EX(Class, #Class, &Parent::sMyDTI, 0, nullptr)
