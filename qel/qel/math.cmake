target_sources(qel PRIVATE
)
