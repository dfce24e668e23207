#include "core/object/VObjectFactory.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectTypeTable.h"

VObjectFactory& VObjectFactory::VgetInstance()
{
    // Lives to the process's exit, filled once at start-up (vregisterAllClasses): managers still create objects
    // while the shutdown runs.
    static VSingletonHolder<VObjectFactory> holder("VObjectFactory", VShutdownRank::processLifetime);
    return holder.VgetOrCreate([] { return std::make_unique<VObjectFactory>(); });
}

void VObjectFactory::VregisterCreator(VObjectClass objectClass, Creator creator) noexcept
{
    const auto index = static_cast<int32_t>(objectClass);
    if (index >= 0 && index < vobjectClassCount)
    {
        creators[static_cast<size_t>(index)] = creator;
        makesViews[static_cast<size_t>(index)] = false;
    }
}

void VObjectFactory::VregisterViewCreator(VObjectClass objectClass, Creator creator) noexcept
{
    VregisterCreator(objectClass, creator);
    const auto index = static_cast<int32_t>(objectClass);
    if (index >= 0 && index < vobjectClassCount)
        makesViews[static_cast<size_t>(index)] = creator != nullptr;
}

void VObjectFactory::VregisterContainerPolicy(ContainerPolicy policy) noexcept
{
    containerPolicy = policy;
}

void VObjectFactory::VregisterViewTest(ViewTest test) noexcept
{
    viewTest = test;
}

bool VObjectFactory::VhasCreator(VObjectClass objectClass) const noexcept
{
    const auto index = static_cast<int32_t>(objectClass);
    return index >= 0 && index < vobjectClassCount && creators[static_cast<size_t>(index)] != nullptr;
}

VBaseObject* VObjectFactory::VcreateObject(int32_t objectID, VBaseObject* owner, void* subject,
                                           juce::String* diagnostic) const
{
    const auto entry = vlookUpObjectType(objectID);
    auto kind = entry.kind;
    if (kind == VObjectTypeKind::buildsClass && ! VhasCreator(entry.objectClass))
        kind = VObjectTypeKind::unknown; // its class does not exist in this program (yet)

    if (kind != VObjectTypeKind::buildsClass)
    {
        if (diagnostic != nullptr)
            *diagnostic = vgetObjectTypeRefusal(kind, objectID);
        VDEBUG_LOG(error, vgetObjectTypeRefusal(kind, objectID));
        return nullptr;
    }

    const auto creator = creators[static_cast<size_t>(entry.objectClass)];
    auto* object = creator(entry.takesSubject ? subject : nullptr);
    if (object == nullptr)
        return nullptr;

    object->definitionID = objectID;
    object->owner = owner;
    object->VobjectInitialize();
    // After VobjectInitialize, whose base resets the field.
    object->viewDefinitionID = entry.viewDefinitionID;
    if (containerPolicy != nullptr)
        containerPolicy(*object, entry.nameRegistry, entry.idRegistry);
    return object;
}

VBaseObject* VObjectFactory::VcreateGUIComponent(VBaseObject& model, VBaseObject* owner) const
{
    if (model.VgetViewDefinitionID() == vnoDefinitionID)
        return nullptr;

    auto* created = VcreateObject(model.VgetViewDefinitionID(), owner, &model);
    if (created == nullptr)
        return nullptr;

    // A class registered as a view class makes nothing else; only the others are tested (a cast, which a big
    // site's open would otherwise pay for every block, pin and wire).
    const auto entry = vlookUpObjectType(model.VgetViewDefinitionID());
    if (makesViews[static_cast<size_t>(entry.objectClass)])
        return created;
    if (viewTest == nullptr || ! viewTest(*created))
    {
        delete created;
        return nullptr;
    }
    return created;
}
