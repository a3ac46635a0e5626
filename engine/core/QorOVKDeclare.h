#pragma once
// What a reflected class's header needs: QOR_DECLARE_OVK_TYPE_INFO in the class
// body declares the nested type info class (defined with the class's
// registrations in one source file, see QorTOVKTypeInfoImpl.h) and the
// accessor of its one instance.

class QorOVKTypeInfo;

#define QOR_DECLARE_OVK_TYPE_INFO                                                                          \
public:                                                                                                    \
    class QorOVKTypeInfoImpl;                                                                              \
    static QorOVKTypeInfo& getOVKStaticTypeInfo();
