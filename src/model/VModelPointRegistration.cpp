#include "model/VModelPointRegistration.h"

#include "core/object/VObjectFactory.h"
#include "model/VDeviceIOCard.h"
#include "model/VSystemAudioIO.h"
#include "model/VSystemAudioLink.h"
#include "model/VSystemComponent.h"
#include "model/VSystemControlIO.h"
#include "model/VSystemControlLink.h"
#include "model/VSystemDanteConnectionDetailIO.h"
#include "model/VSystemDanteConnectionDetailLink.h"
#include "model/VSystemEthernetIO.h"
#include "model/VSystemEthernetLink.h"
#include "model/VSystemLogicIO.h"
#include "model/VSystemLogicLink.h"
#include "model/VSystemNetworkAudioIO.h"
#include "model/VSystemNetworkAudioLink.h"
#include "model/VSystemNetworkControlIO.h"
#include "model/VSystemNetworkControlLink.h"
#include "model/VSystemNetworkLogicIO.h"
#include "model/VSystemNetworkLogicLink.h"
#include "model/VSystemPotIO.h"
#include "model/VSystemPotLink.h"
#include "model/VSystemRS232IO.h"
#include "model/VSystemRS232Link.h"
#include "model/VSystemRS485IO.h"
#include "model/VSystemRS485Link.h"

#include "core/definitions/VIOBoardDefinition.h"

namespace
{
template <typename ObjectClass>
VBaseObject* vcreate(void*)
{
    return new ObjectClass();
}

VBaseObject* vcreateIOCard(void* subject)
{
    // The factory's subject is the card's I/O-board definition (null for a card made to be cloned into).
    return new VDeviceIOCard(static_cast<const VIOBoardDefinition*>(subject));
}
} // namespace

void vregisterModelPointClasses(VObjectFactory& factory)
{
    using C = VObjectClass;
    factory.VregisterCreator(C::VIO, &vcreate<VIO>);
    factory.VregisterCreator(C::VSystemIO, &vcreate<VSystemIO>);
    factory.VregisterCreator(C::VLink, &vcreate<VLink>);
    factory.VregisterCreator(C::VSystemLink, &vcreate<VSystemLink>);

    factory.VregisterCreator(C::VSystemNetworkAudioIO, &vcreate<VSystemNetworkAudioIO>);
    factory.VregisterCreator(C::VSystemNetworkLogicIO, &vcreate<VSystemNetworkLogicIO>);
    factory.VregisterCreator(C::VSystemAudioIO, &vcreate<VSystemAudioIO>);
    factory.VregisterCreator(C::VSystemLogicIO, &vcreate<VSystemLogicIO>);
    factory.VregisterCreator(C::VSystemNetworkControlIO, &vcreate<VSystemNetworkControlIO>);
    factory.VregisterCreator(C::VSystemControlIO, &vcreate<VSystemControlIO>);
    factory.VregisterCreator(C::VSystemEthernetIO, &vcreate<VSystemEthernetIO>);
    factory.VregisterCreator(C::VSystemRS232IO, &vcreate<VSystemRS232IO>);
    factory.VregisterCreator(C::VSystemRS485IO, &vcreate<VSystemRS485IO>);
    factory.VregisterCreator(C::VSystemPotIO, &vcreate<VSystemPotIO>);
    factory.VregisterCreator(C::VSystemDanteConnectionDetailIO, &vcreate<VSystemDanteConnectionDetailIO>);

    factory.VregisterCreator(C::VSystemNetworkAudioLink, &vcreate<VSystemNetworkAudioLink>);
    factory.VregisterCreator(C::VSystemNetworkLogicLink, &vcreate<VSystemNetworkLogicLink>);
    factory.VregisterCreator(C::VSystemAudioLink, &vcreate<VSystemAudioLink>);
    factory.VregisterCreator(C::VSystemLogicLink, &vcreate<VSystemLogicLink>);
    factory.VregisterCreator(C::VSystemNetworkControlLink, &vcreate<VSystemNetworkControlLink>);
    factory.VregisterCreator(C::VSystemControlLink, &vcreate<VSystemControlLink>);
    factory.VregisterCreator(C::VSystemEthernetLink, &vcreate<VSystemEthernetLink>);
    factory.VregisterCreator(C::VSystemRS232Link, &vcreate<VSystemRS232Link>);
    factory.VregisterCreator(C::VSystemRS485Link, &vcreate<VSystemRS485Link>);
    factory.VregisterCreator(C::VSystemPotLink, &vcreate<VSystemPotLink>);
    factory.VregisterCreator(C::VSystemDanteConnectionDetailLink, &vcreate<VSystemDanteConnectionDetailLink>);

    factory.VregisterCreator(C::VSystemComponent, &vcreate<VSystemComponent>);
    factory.VregisterCreator(C::VDeviceIOCard, &vcreateIOCard);
}
