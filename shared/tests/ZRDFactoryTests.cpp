/*
 * Checks that ZRDFactory makes objects from registered names and hands them out as shared pointers
 * of the requested type. Names are matched without regard to case, and an unknown name or a
 * mismatched type gives a null pointer. The small classes here stand in as an interface with its
 * implementation and as an unrelated type.
 */
#include "ZRDFactory.h"

#include <gtest/gtest.h>

namespace {

class Shape
{
public:
    virtual ~Shape() = default;
    virtual int corners() const = 0;
};

class Square : public Shape
{
public:
    int corners() const override { return 4; }
};

struct Other
{
    int value = 7;
};

TEST(ZRDFactory, CreatesRegisteredClassesByName)
{
    ZRDFactory factory;
    // The first type is the one callers must ask for, the second the one constructed; with a
    // single type both are the same.
    factory.registerClass<Shape, Square>("IZRD_Shape.ZRDSquare");
    factory.registerClass<Other>("IZRD_Other.ZRDOther");

    EXPECT_TRUE(factory.isRegistered("IZRD_Shape.ZRDSquare"));
    EXPECT_TRUE(factory.isRegistered("izrd_shape.zrdsquare")); // names ignore case
    const auto shape = factory.create<Shape>("IZRD_Shape.ZRDSquare");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->corners(), 4);
    // The first object is still held by shape, so a different address proves a second one was
    // made.
    EXPECT_NE(factory.create<Shape>("IZRD_Shape.ZRDSquare"), shape); // a new object each time

    const auto other = factory.create<Other>("IZRD_Other.ZRDOther");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->value, 7);
    EXPECT_EQ(factory.registeredNames().size(), 2);
    EXPECT_TRUE(factory.registeredNames().contains("IZRD_Shape.ZRDSquare"));
}

TEST(ZRDFactory, UnknownNameOrWrongTypeGivesNoObject)
{
    ZRDFactory factory;
    factory.registerClass<Other>("IZRD_Other.ZRDOther");
    EXPECT_FALSE(factory.isRegistered("IZRD_Missing.ZRDMissing"));
    EXPECT_EQ(factory.create<Other>("IZRD_Missing.ZRDMissing"), nullptr);
    // The name is known, but its object is no Shape.
    EXPECT_EQ(factory.create<Shape>("IZRD_Other.ZRDOther"), nullptr);
    EXPECT_EQ(factory.create<Other>(""), nullptr);

    // A creator may itself return an empty pointer, which reaches the caller as null.
    factory.registerCreator<Other>("IZRD_Broken.ZRDBroken", [] { return std::shared_ptr<Other>(); });
    EXPECT_EQ(factory.create<Other>("IZRD_Broken.ZRDBroken"), nullptr);

    EXPECT_TRUE(factory.unregisterClass("IZRD_Other.ZRDOther"));
    EXPECT_EQ(factory.create<Other>("IZRD_Other.ZRDOther"), nullptr);
    EXPECT_FALSE(factory.unregisterClass("IZRD_Other.ZRDOther"));
}

TEST(ZRDFactory, LaterRegistrationReplaces)
{
    ZRDFactory factory;
    factory.registerCreator<Other>("X.Y", [] { return std::make_shared<Other>(Other{1}); });
    // Differs from the first name only in case, so it takes over that entry: value 2 comes back
    // under X.Y, and one name stays listed.
    factory.registerCreator<Other>("x.y", [] { return std::make_shared<Other>(Other{2}); });
    EXPECT_EQ(factory.create<Other>("X.Y")->value, 2);
    EXPECT_EQ(factory.registeredNames().size(), 1);
}

} // namespace
