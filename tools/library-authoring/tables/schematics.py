"""The 31 factory schematics: what a new processor's DSP schematic starts with.

Four generic schematics serve the Castorin line, its partner editions, the Tonemark processors, the paging
and media processors and the card-based Tenoro T8: their I/O modules carry the largest channel counts of the
models they are offered for (the device gives its own counts to the I/O modules when it takes the
schematic), and their processing fits the smallest processor among those models. Every other schematic is
made for one model and carries exactly its I/O.

The chains are those an installer starts from:
- analog inputs through a parametric equaliser and a compressor into a matrix; network inputs straight into
  the matrix;
- the matrix into output equalisers, a short alignment delay and peak limiters (the Kiv and Tenoro lines: a
  loudspeaker manager) and the outputs; matrix outputs beyond the analog ones feed the network outputs;
- the AEC processors: the first inputs are microphones through the echo canceller, whose reference is the
  last input (the far end of the conference), then equaliser and compressor; the other inputs are line
  inputs with an equaliser;
- the Tenoro T16: feedback suppression on its first four (microphone) inputs;
- with logic: logic input 1 mutes every analog output, the other logic inputs light indicators, and latch
  buttons drive the logic outputs.

Pins are named by their base labels, as the module definitions label them ("Input 3", "Mute",
"Reference"). Module names are unique within a schematic.
"""

INPUT, OUTPUT, NETWORK_INPUT, NETWORK_OUTPUT, LOGIC_INPUT, LOGIC_OUTPUT = 3, 4, 63, 64, 73, 74
IO_MODULE_IDS = {INPUT, OUTPUT, NETWORK_INPUT, NETWORK_OUTPUT, LOGIC_INPUT, LOGIC_OUTPUT}
# The device count each I/O module stands for (the device gives it to the module of that kind).
IO_MODULE_COUNTS = {INPUT: "NUM_IN", OUTPUT: "NUM_OUT", NETWORK_INPUT: "NUM_NET_IN", NETWORK_OUTPUT: "NUM_NET_OUT",
                    LOGIC_INPUT: "NUM_LOG_IN", LOGIC_OUTPUT: "NUM_LOG_OUT"}
PEQ, COMPRESSOR, MATRIX, LIMITER, DELAY_10MS = 13, 9, 11, 34, 1001
LOGIC_MUTE, INDICATOR, LATCH = 103, 523, 531
AEC, SPEAKER_MANAGER, FEEDBACK_SUPPRESSION = 55, 111, 32

GENERIC_AUDIO = 16    # the largest analog and network channel counts among the generic schematics' models
GENERIC_LOGIC = 8     # the largest logic counts among them
AEC_CHANNELS = (8, 4, 2, 1)
CPU, TONEMARK_CPU = 65529, 65528   # the CPU module of the processors, and of the Tonemark processors


def matrix_count(s, needed):
    """The smallest channel count of the matrix that holds `needed` channels."""
    return min(n for n in s.libraries.modules[MATRIX].input_choices if n >= needed)


def add_logic(s, logic_in, logic_out, mute, row):
    """Logic input 1 mutes `mute` (a logic-controlled mute); the other inputs light indicators; latch buttons
    drive the logic outputs."""
    logic_input = s.module(LOGIC_INPUT, "Logic Input", num_out=logic_in, column=0, row=row)
    s.link(logic_input.output("Logic In", 1), mute.input("Mute"))
    if logic_in > 1:
        indicator = s.module(INDICATOR, "Logic Indicator", num_in=logic_in - 1, column=1, row=row)
        s.wire(logic_input, "Logic In", indicator, "Input", logic_in - 1, source_first=2)
    buttons = s.module(LATCH, "Logic Buttons", num_out=logic_out, column=2, row=row)
    logic_output = s.module(LOGIC_OUTPUT, "Logic Output", num_in=logic_out, column=3, row=row)
    s.wire(buttons, "Output", logic_output, "Logic Out", logic_out)


def add_network(s, matrix, first_input, first_output, count, output_column):
    network_input = s.module(NETWORK_INPUT, "Network Input", num_out=count, column=0, row=1)
    network_output = s.module(NETWORK_OUTPUT, "Network Output", num_in=count, column=output_column, row=1)
    s.wire(network_input, "Network In", matrix, "Input", count, destination_first=first_input)
    s.wire(matrix, "Output", network_output, "Network Out", count, source_first=first_output)


def input_strip(s, source, first, count, bands, label, column):
    """A parametric equaliser and a compressor on `count` channels of `source` from channel `first`;
    answers the compressor."""
    eq = s.module(PEQ, label + " EQ", num_in=count, num_out=count, bands=bands, column=column)
    compressor = s.module(COMPRESSOR, label + " Compressor", num_in=count, num_out=count, column=column + 1)
    s.wire(source, "Input" if source.definition.ident == INPUT else "Output", eq, "Input", count,
           source_first=first)
    s.wire(eq, "Output", compressor, "Input", count)
    return compressor


def output_stage(s, matrix, count, column, logic, speaker_manager=False):
    """Equaliser, delay and limiter (or a loudspeaker manager), the logic mute when there is logic, and the
    analog outputs; answers the mute (or None)."""
    stages = []
    if speaker_manager:
        stages.append(s.module(SPEAKER_MANAGER, "Loudspeaker Management", num_in=count, num_out=count, bands=8,
                               column=column))
    else:
        stages.append(s.module(PEQ, "Output EQ", num_in=count, num_out=count, bands=2, column=column))
        stages.append(s.module(DELAY_10MS, "Output Delay", num_in=count, num_out=count, column=column + 1))
        stages.append(s.module(LIMITER, "Output Limiter", num_in=count, num_out=count, column=column + 2))
    mute = None
    if logic:
        mute = s.module(LOGIC_MUTE, "Output Mute", num_in=count, num_out=count, column=column + len(stages))
        stages.append(mute)
    output = s.module(OUTPUT, "Output", num_in=count, column=column + len(stages))
    s.wire(matrix, "Output", stages[0], "Input", count)
    for before, after in zip(stages, stages[1:]):
        s.wire(before, "Output", after, "Input", count)
    s.wire(stages[-1], "Output", output, "Output", count)
    return mute


# ---- the generic Castorin schematics -----------------------------------------------------------------------

def generic(network, logic):
    def describe(s):
        channels = GENERIC_AUDIO
        net = GENERIC_AUDIO if network else 0
        source = s.module(INPUT, "Input", num_out=channels, column=0)
        compressor = input_strip(s, source, 1, channels, 3, "Input", 1)
        matrix = s.module(MATRIX, "Matrix", num_in=matrix_count(s, channels + net),
                          num_out=matrix_count(s, channels + net), column=3)
        s.wire(compressor, "Output", matrix, "Input", channels)
        mute = output_stage(s, matrix, channels, 4, logic)
        if network:
            add_network(s, matrix, channels + 1, channels + 1, net, 8)
        if logic:
            add_logic(s, GENERIC_LOGIC, GENERIC_LOGIC, mute, 2)
    return describe


# ---- model schematics ----------------------------------------------------------------------------------------

def aec_model(inputs, outputs, logic_channels):
    """The first inputs are microphones through the echo canceller (its reference is the last input, the far
    end); the remaining inputs are line inputs."""
    mics = next(n for n in AEC_CHANNELS if n <= inputs - 1)
    lines = inputs - mics

    def describe(s):
        source = s.module(INPUT, "Input", num_out=inputs, column=0)
        aec = s.module(AEC, "AEC", num_in=mics, column=1)
        s.wire(source, "Input", aec, "Mic In", mics)
        s.link(source.output("Input", inputs), aec.input("Reference"))
        compressor = input_strip(s, aec, 1, mics, 3, "Mic", 2)
        line_eq = s.module(PEQ, "Line EQ", num_in=lines, num_out=lines, bands=2, column=2, row=1)
        s.wire(source, "Input", line_eq, "Input", lines, source_first=mics + 1)
        matrix = s.module(MATRIX, "Matrix", num_in=matrix_count(s, inputs), num_out=matrix_count(s, outputs),
                          column=4)
        s.wire(compressor, "Output", matrix, "Input", mics)
        s.wire(line_eq, "Output", matrix, "Input", lines, destination_first=mics + 1)
        mute = output_stage(s, matrix, outputs, 5, True)
        add_logic(s, logic_channels, logic_channels, mute, 2)
    return describe


def kiv_model(inputs, outputs, network):
    def describe(s):
        net = 16 if network else 0
        source = s.module(INPUT, "Input", num_out=inputs, column=0)
        compressor = input_strip(s, source, 1, inputs, 4, "Input", 1)
        matrix = s.module(MATRIX, "Matrix", num_in=matrix_count(s, inputs + net),
                          num_out=matrix_count(s, outputs + net), column=3)
        s.wire(compressor, "Output", matrix, "Input", inputs)
        mute = output_stage(s, matrix, outputs, 4, True, speaker_manager=True)
        if network:
            add_network(s, matrix, inputs + 1, outputs + 1, net, 6)
        add_logic(s, 8, 8, mute, 2)
    return describe


def tenoro_t16(s):
    source = s.module(INPUT, "Input", num_out=16, column=0)
    eq = s.module(PEQ, "Input EQ", num_in=16, num_out=16, bands=4, column=1)
    feedback = s.module(FEEDBACK_SUPPRESSION, "Mic Feedback Suppression", num_in=4, num_out=4, bands=8,
                        column=2, row=1)
    compressor = s.module(COMPRESSOR, "Input Compressor", num_in=16, num_out=16, column=3)
    s.wire(source, "Input", eq, "Input", 16)
    s.wire(eq, "Output", feedback, "Input", 4)
    s.wire(feedback, "Output", compressor, "Input", 4)
    s.wire(eq, "Output", compressor, "Input", 12, source_first=5, destination_first=5)
    matrix = s.module(MATRIX, "Matrix", num_in=32, num_out=32, column=4)
    s.wire(compressor, "Output", matrix, "Input", 16)
    mute = output_stage(s, matrix, 16, 5, True, speaker_manager=True)
    add_network(s, matrix, 17, 17, 16, 7)
    add_logic(s, 16, 16, mute, 2)


def yarl_model(inputs, outputs, network):
    """A Dante I/O box: analog inputs with equaliser and compressor and the network inputs into a matrix, the
    matrix into the analog outputs (equaliser, limiter) and the network outputs."""
    def describe(s):
        matrix = s.module(MATRIX, "Matrix", num_in=matrix_count(s, inputs + network),
                          num_out=matrix_count(s, outputs + network), column=3)
        if inputs:
            source = s.module(INPUT, "Input", num_out=inputs, column=0)
            compressor = input_strip(s, source, 1, inputs, 3, "Input", 1)
            s.wire(compressor, "Output", matrix, "Input", inputs)
        if outputs:
            eq = s.module(PEQ, "Output EQ", num_in=outputs, num_out=outputs, bands=2, column=4)
            limiter = s.module(LIMITER, "Output Limiter", num_in=outputs, num_out=outputs, column=5)
            output = s.module(OUTPUT, "Output", num_in=outputs, column=6)
            s.wire(matrix, "Output", eq, "Input", outputs)
            s.wire(eq, "Output", limiter, "Input", outputs)
            s.wire(limiter, "Output", output, "Output", outputs)
        add_network(s, matrix, inputs + 1, outputs + 1, network, 6 if outputs else 4)
    return describe


KIV_SIZES = [(4, 4), (8, 8), (8, 16), (12, 8), (12, 12), (16, 8), (16, 16)]
AEC_SIZES = [(4, 4, 4), (8, 4, 8), (8, 8, 8), (12, 8, 8), (16, 16, 8)]
YARL_SIZES = [(0, 4, 8), (0, 8, 16), (2, 2, 8), (4, 0, 8), (4, 4, 8), (8, 0, 16), (8, 8, 16)]


def _schematics():
    rows = [
        ("CastorinSchematic.xml", "Castorin processor, analog and logic I/O", "Castorin_HW", CPU,
         generic(False, True)),
        ("CastorinNoLogicSchematic.xml", "Castorin processor, analog I/O", "Castorin_TMHW", TONEMARK_CPU,
         generic(False, False)),
        ("CastorinNetworkSchematic.xml", "Castorin processor, analog, network and logic I/O", "Castorin_HW", CPU,
         generic(True, True)),
        ("CastorinNetworkNoLogicSchematic.xml", "Castorin processor, analog and network I/O", "Castorin_TMHW",
         TONEMARK_CPU, generic(True, False)),
    ]
    for inputs, outputs, logic in AEC_SIZES:
        code = "%02d%02d" % (inputs, outputs)
        rows.append(("CASTORIN_C%s_AEC_Schematic.xml" % code, "Castorin C%s Processor with AEC" % code,
                     "Castorin_AECHW", CPU, aec_model(inputs, outputs, logic)))
    for inputs, outputs in KIV_SIZES:
        code = "%02d%02d" % (inputs, outputs)
        panel = "Kiv_%02dHW" % (inputs if inputs in (4, 8, 12) else 16)
        rows.append(("KIV_K%s_Schematic.xml" % code, "Kiv K%s Processor" % code, panel, CPU,
                     kiv_model(inputs, outputs, False)))
        rows.append(("KIV_K%s_N_Schematic.xml" % code, "Kiv K%s Processor, Dante" % code, panel, CPU,
                     kiv_model(inputs, outputs, True)))
    rows.append(("TENORO_T16_Schematic.xml", "Tenoro T16 Processor", "Tenoro_HW", CPU, tenoro_t16))
    for inputs, outputs, network in YARL_SIZES:
        code = "%02d%02d" % (inputs, outputs)
        rows.append(("YARL_Y%s_Schematic.xml" % code, "Yarl Y%s Dante I/O Box with DSP" % code, "Yarl_HW", CPU,
                     yarl_model(inputs, outputs, network)))
    return rows


# (file name, document title, MODEL, CPU module, description)
SCHEMATICS = _schematics()
